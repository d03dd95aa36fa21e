<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name></name>
    <message id="app.title">
        <source>ORV Companion</source>
        <translation>ORV 컴패니언</translation>
    </message>
    <message id="main.open_folder.title">
        <source>Open a folder of recordings</source>
        <translation>녹화 폴더 열기</translation>
    </message>
    <message id="msg.play_failed">
        <source>%1 could not be played. The file may be damaged or incomplete; choose another recording.</source>
        <translation>%1 파일을 재생할 수 없습니다. 파일이 손상되었거나 완전하지 않을 수 있습니다. 다른 녹화를 선택하세요.</translation>
    </message>
    <message id="msg.play_failed.title">
        <source>The recording could not be played</source>
        <translation>녹화를 재생할 수 없습니다</translation>
    </message>
    <message id="main.open_folder">
        <source>Open a folder of recordings (Ctrl+O)</source>
        <translation>녹화 폴더 열기 (Ctrl+O)</translation>
    </message>
    <message id="main.settings">
        <source>Recorder settings</source>
        <translation>녹화기 설정</translation>
    </message>
    <message id="main.clock">
        <source>Set the recorder&apos;s clock</source>
        <translation>녹화기 시계 설정</translation>
    </message>
    <message id="main.capture">
        <source>Capture the picture</source>
        <translation>화면 캡처</translation>
    </message>
    <message id="main.print">
        <source>Print the picture</source>
        <translation>화면 인쇄</translation>
    </message>
    <message id="main.fullscreen">
        <source>Full screen (F)</source>
        <translation>전체 화면 (F)</translation>
    </message>
    <message id="main.quit">
        <source>Quit (Ctrl+Q)</source>
        <translation>종료 (Ctrl+Q)</translation>
    </message>
    <message id="main.play">
        <source>Play or pause (Space)</source>
        <translation>재생 / 일시정지 (Space)</translation>
    </message>
    <message id="main.jump_backward">
        <source>Back 10 seconds (Left)</source>
        <translation>10초 뒤로 (←)</translation>
    </message>
    <message id="main.jump_forward">
        <source>Forward 10 seconds (Right)</source>
        <translation>10초 앞으로 (→)</translation>
    </message>
    <message id="main.speed_down">
        <source>Slower (-)</source>
        <translation>느리게 (-)</translation>
    </message>
    <message id="main.speed_up">
        <source>Faster (+)</source>
        <translation>빠르게 (+)</translation>
    </message>
    <message id="main.size_down">
        <source>Smaller window</source>
        <translation>창 작게</translation>
    </message>
    <message id="main.size_up">
        <source>Larger window</source>
        <translation>창 크게</translation>
    </message>
    <message id="main.volume_down">
        <source>Quieter (Down)</source>
        <translation>소리 작게 (↓)</translation>
    </message>
    <message id="main.volume_up">
        <source>Louder (Up)</source>
        <translation>소리 크게 (↑)</translation>
    </message>
    <message id="main.list_view">
        <source>Recordings</source>
        <translation>녹화 목록</translation>
    </message>
    <message id="main.map_view">
        <source>Map</source>
        <translation>지도</translation>
    </message>
    <message id="main.speed">
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message id="main.hdop">
        <source>HDOP</source>
        <translation>HDOP</translation>
    </message>
    <message id="main.latitude">
        <source>Latitude</source>
        <translation>위도</translation>
    </message>
    <message id="main.satellites">
        <source>Satellites</source>
        <translation>위성</translation>
    </message>
    <message id="main.longitude">
        <source>Longitude</source>
        <translation>경도</translation>
    </message>
    <message id="filelist.mode">
        <source>Mode</source>
        <translation>종류</translation>
    </message>
    <message id="filelist.date">
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message id="filelist.time">
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message id="filelist.file">
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message id="media.always">
        <source>Always</source>
        <translation>상시</translation>
    </message>
    <message id="media.motion">
        <source>Motion</source>
        <translation>동작</translation>
    </message>
    <message id="media.event">
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message id="media.unknown">
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
</context>
</TS>
