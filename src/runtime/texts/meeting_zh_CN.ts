<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name/>
<message id="Back"><source/><translation>返回</translation></message>
<message id="Cancel"><source/><translation>取消</translation></message>
<message id="Close"><source/><translation>关闭</translation></message>
<message id="DocSharingNotSupported"><source/><translation>不支持该文件格式</translation></message>
<message id="OK"><source/><translation>确定</translation></message>
<message id="app.name"><source/><translation>Mirvala 课堂</translation></message>
</context>
</TS>
