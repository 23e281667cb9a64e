<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US">
<context><name/>
<message id="Back"><source/><translation>Back</translation></message>
<message id="Cancel"><source/><translation>Cancel</translation></message>
<message id="Close"><source/><translation>Close</translation></message>
<message id="DocSharingNotSupported"><source/><translation>This kind of file is not supported</translation></message>
<message id="OK"><source/><translation>OK</translation></message>
<message id="app.name"><source/><translation>Mirvala</translation></message>
</context>
</TS>
