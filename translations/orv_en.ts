<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="app.title">
        <source>ORV Companion</source>
        <translation>ORV Companion</translation>
    </message>
    <message id="main.open_folder.title">
        <source>Open a folder of recordings</source>
        <translation>Open a folder of recordings</translation>
    </message>
    <message id="msg.play_failed">
        <source>%1 could not be played. The file may be damaged or incomplete; choose another recording.</source>
        <translation>%1 could not be played. The file may be damaged or incomplete; choose another recording.</translation>
    </message>
    <message id="msg.play_failed.title">
        <source>The recording could not be played</source>
        <translation>The recording could not be played</translation>
    </message>
    <message id="main.open_folder">
        <source>Open a folder of recordings (Ctrl+O)</source>
        <translation>Open a folder of recordings (Ctrl+O)</translation>
    </message>
    <message id="main.settings">
        <source>Recorder settings</source>
        <translation>Recorder settings</translation>
    </message>
    <message id="main.clock">
        <source>Set the recorder&apos;s clock</source>
        <translation>Set the recorder&apos;s clock</translation>
    </message>
    <message id="main.capture">
        <source>Capture the picture</source>
        <translation>Capture the picture</translation>
    </message>
    <message id="main.print">
        <source>Print the picture</source>
        <translation>Print the picture</translation>
    </message>
    <message id="main.fullscreen">
        <source>Full screen (F)</source>
        <translation>Full screen (F)</translation>
    </message>
    <message id="main.quit">
        <source>Quit (Ctrl+Q)</source>
        <translation>Quit (Ctrl+Q)</translation>
    </message>
    <message id="main.play">
        <source>Play or pause (Space)</source>
        <translation>Play or pause (Space)</translation>
    </message>
    <message id="main.jump_backward">
        <source>Back 10 seconds (Left)</source>
        <translation>Back 10 seconds (Left)</translation>
    </message>
    <message id="main.jump_forward">
        <source>Forward 10 seconds (Right)</source>
        <translation>Forward 10 seconds (Right)</translation>
    </message>
    <message id="main.speed_down">
        <source>Slower (-)</source>
        <translation>Slower (-)</translation>
    </message>
    <message id="main.speed_up">
        <source>Faster (+)</source>
        <translation>Faster (+)</translation>
    </message>
    <message id="main.size_down">
        <source>Smaller window</source>
        <translation>Smaller window</translation>
    </message>
    <message id="main.size_up">
        <source>Larger window</source>
        <translation>Larger window</translation>
    </message>
    <message id="main.volume_down">
        <source>Quieter (Down)</source>
        <translation>Quieter (Down)</translation>
    </message>
    <message id="main.volume_up">
        <source>Louder (Up)</source>
        <translation>Louder (Up)</translation>
    </message>
    <message id="main.list_view">
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message id="main.map_view">
        <source>Map</source>
        <translation>Map</translation>
    </message>
    <message id="main.speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="main.hdop">
        <source>HDOP</source>
        <translation>HDOP</translation>
    </message>
    <message id="main.latitude">
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message id="main.satellites">
        <source>Satellites</source>
        <translation>Satellites</translation>
    </message>
    <message id="main.longitude">
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message id="filelist.mode">
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message id="filelist.date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="filelist.time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="filelist.file">
        <source>File</source>
        <translation>File</translation>
    </message>
    <message id="media.always">
        <source>Always</source>
        <translation>Always</translation>
    </message>
    <message id="media.motion">
        <source>Motion</source>
        <translation>Motion</translation>
    </message>
    <message id="media.event">
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message id="media.unknown">
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
</TS>
