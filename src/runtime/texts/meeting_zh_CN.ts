<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name/>
<message id="DocSharingNotSupported"><source/><translation>不支持该文件格式</translation></message>
<message id="app.name"><source/><translation>Mirvala 课堂</translation></message>
</context>
</TS>
