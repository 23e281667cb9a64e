<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name/>
<message id="app.name"><source/><translation>Mirvala 课堂</translation></message>
</context>
</TS>
