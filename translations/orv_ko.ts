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
        <translation>블랙박스 설정</translation>
    </message>
    <message id="main.clock">
        <source>Set the recorder&apos;s clock</source>
        <translation>블랙박스 시계 설정</translation>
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
    <message id="main.time_played">
        <source>Time played and length of the recording</source>
        <translation>재생한 시간 / 녹화 길이</translation>
    </message>
    <message id="main.clock_time">
        <source>Time of day in the picture: the recording&apos;s start plus the time played</source>
        <translation>영상 속 시각: 녹화 시작 시각에 재생한 시간을 더한 값</translation>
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
    <message id="main.list_limited">
        <source>The list shows %1 of the %2 recordings in this folder. Open a sub-folder to see the others.</source>
        <translation>이 폴더의 녹화 %2개 중 %1개만 목록에 표시됩니다. 나머지를 보려면 하위 폴더를 여세요.</translation>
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
    <message id="slider.low_value">
        <source>Low value</source>
        <translation>낮은 값</translation>
    </message>
    <message id="slider.high_value">
        <source>High value</source>
        <translation>높은 값</translation>
    </message>
    <message id="setting.flashdata.index">
        <source>No.</source>
        <translation>번호</translation>
    </message>
    <message id="setting.flashdata.seq">
        <source>Seq</source>
        <translation>순번</translation>
    </message>
    <message id="setting.flashdata.date">
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message id="setting.flashdata.time">
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message id="setting.flashdata.yoil">
        <source>Day</source>
        <translation>요일</translation>
    </message>
    <message id="setting.flashdata.lat">
        <source>Latitude</source>
        <translation>위도</translation>
    </message>
    <message id="setting.flashdata.lon">
        <source>Longitude</source>
        <translation>경도</translation>
    </message>
    <message id="setting.flashdata.driving_distance">
        <source>Distance</source>
        <translation>주행 거리</translation>
    </message>
    <message id="setting.flashdata.cur_speed">
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message id="setting.flashdata.max_speed">
        <source>Max speed</source>
        <translation>최고 속도</translation>
    </message>
    <message id="setting.flashdata.value">
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message id="setting.flashdata.battery">
        <source>Battery</source>
        <translation>배터리</translation>
    </message>
    <message id="msg.cannot_format">
        <source>The card cannot be formatted.</source>
        <translation>카드를 포맷할 수 없습니다.</translation>
    </message>
    <message id="msg.write_protected_disk">
        <source>The card could not be written: it may be write-protected (slide the lock switch on the card to unlock it) or full.</source>
        <translation>카드에 쓸 수 없습니다. 쓰기 보호가 걸려 있거나(카드의 잠금 스위치를 밀어 해제하세요) 카드가 가득 찼을 수 있습니다.</translation>
    </message>
    <message id="msg.format_confirm">
        <source>Format %1? Every recording on it will be erased.</source>
        <translation>%1을(를) 포맷하시겠습니까? 카드의 모든 녹화 영상이 지워집니다.</translation>
    </message>
    <message id="msg.config_kept">
        <source>The card&apos;s config.bin is kept in this file; copy it back to the card:</source>
        <translation>카드의 config.bin을 아래 파일에 보관했습니다. 카드로 다시 복사하세요:</translation>
    </message>
    <message id="msg.format_complete">
        <source>Formatting is complete.</source>
        <translation>포맷이 완료되었습니다.</translation>
    </message>
    <message id="msg.not_removable_usb">
        <source>Only a removable USB card can be formatted.</source>
        <translation>USB로 연결된 이동식 카드만 포맷할 수 있습니다.</translation>
    </message>
    <message id="msg.format_running">
        <source>This card is already being formatted.</source>
        <translation>이 카드는 이미 포맷 중입니다.</translation>
    </message>
    <message id="msg.config_not_saved">
        <source>Its config.bin could not be kept aside, so the card was left as it was.</source>
        <translation>카드의 config.bin을 따로 보관할 수 없어 카드를 그대로 두었습니다.</translation>
    </message>
    <message id="msg.format_card_lost">
        <source>The card was formatted but could not be found again.</source>
        <translation>카드를 포맷했지만 다시 찾을 수 없습니다.</translation>
    </message>
    <message id="msg.format_card_lost_retry">
        <source>Insert it again and format it once more.</source>
        <translation>카드를 다시 꽂고 한 번 더 포맷하세요.</translation>
    </message>
    <message id="msg.file_open_fail">
        <source>The file could not be saved.</source>
        <translation>파일을 저장할 수 없습니다.</translation>
    </message>
    <message id="setting.format.title">
        <source>Format SD card</source>
        <translation>SD 카드 포맷</translation>
    </message>
    <message id="setting.format.card">
        <source>SD card</source>
        <translation>SD 카드</translation>
    </message>
    <message id="setting.format.path">
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message id="setting.format.allocation_unit_size">
        <source>Allocation unit size</source>
        <translation>할당 단위 크기</translation>
    </message>
    <message id="setting.format.filesystem">
        <source>File system</source>
        <translation>파일 시스템</translation>
    </message>
    <message id="setting.format.format">
        <source>Format</source>
        <translation>포맷</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="setting.clock.title">
        <source>Recorder clock</source>
        <translation>블랙박스 시계</translation>
    </message>
    <message id="setting.clock.date">
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message id="setting.clock.time">
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message id="setting.clock.time_24h">
        <source>24-hour</source>
        <translation>24시간제</translation>
    </message>
    <message id="setting.clock.time_12h">
        <source>12-hour</source>
        <translation>12시간제</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>오늘</translation>
    </message>
    <message id="msg.timeset_save_failed">
        <source>The clock file could not be saved.</source>
        <translation>시계 파일을 저장할 수 없습니다.</translation>
    </message>
    <message id="msg.timeset_saved.title">
        <source>The recorder&apos;s clock file was saved</source>
        <translation>블랙박스 시계 파일을 저장했습니다</translation>
    </message>
    <message id="msg.timeset_saved">
        <source>Saved. The recorder takes its date and time from this file.</source>
        <translation>저장되었습니다</translation>
    </message>
    <message id="setting.sdcardformat">
        <source>Format SD card</source>
        <translation>SD 카드 포맷</translation>
    </message>
    <message id="setting.initialize">
        <source>Initialize</source>
        <translation>초기화</translation>
    </message>
    <message id="setting.video">
        <source>Video</source>
        <translation>영상</translation>
    </message>
    <message id="setting.basic">
        <source>Basic</source>
        <translation>기본</translation>
    </message>
    <message id="setting.gps">
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message id="setting.aux">
        <source>Aux</source>
        <translation>부가 기능</translation>
    </message>
    <message id="setting.audio">
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message id="setting.driveinfoview">
        <source>Drive records</source>
        <translation>주행 기록</translation>
    </message>
    <message id="setting.window_title">
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message id="setting.information">
        <source>Information</source>
        <translation>정보</translation>
    </message>
    <message id="msg.saved">
        <source>Saved to </source>
        <translation>저장했습니다: </translation>
    </message>
    <message id="msg.config_wrong_size">
        <source>The card&apos;s config.bin has %1 bytes, not the %2 of the recorder&apos;s settings.</source>
        <translation>카드의 config.bin은 %1바이트로, 블랙박스 설정 파일의 %2바이트가 아닙니다.</translation>
    </message>
    <message id="msg.config_replace">
        <source>It may not be the recorder&apos;s settings file. Replace it with these settings?</source>
        <translation>블랙박스의 설정 파일이 아닐 수 있습니다. 이 설정으로 바꾸시겠습니까?</translation>
    </message>
    <message id="setting.basic.enable_gsensor">
        <source>Impact sensor on</source>
        <translation>충격 감지 사용</translation>
    </message>
    <message id="setting.basic.enable_security_led">
        <source>Security LED on</source>
        <translation>보안 LED 사용</translation>
    </message>
    <message id="setting.basic.enable_high_temperature_safety_mode">
        <source>High-temperature safety mode</source>
        <translation>고온 보호 모드</translation>
    </message>
    <message id="setting.basic.use_external_power">
        <source>Use external power</source>
        <translation>외부 전원 사용</translation>
    </message>
    <message id="setting.basic.stanby_time.notuse">
        <source>Off</source>
        <translation>사용 안 함</translation>
    </message>
    <message id="setting.basic.stanby_time.10sec">
        <source>10 s</source>
        <translation>10초</translation>
    </message>
    <message id="setting.basic.stanby_time.30sec">
        <source>30 s</source>
        <translation>30초</translation>
    </message>
    <message id="setting.basic.stanby_time.1min">
        <source>1 min</source>
        <translation>1분</translation>
    </message>
    <message id="setting.basic.stanby_time.2min">
        <source>2 min</source>
        <translation>2분</translation>
    </message>
    <message id="setting.basic.stanby_time.3min">
        <source>3 min</source>
        <translation>3분</translation>
    </message>
    <message id="setting.basic.stanby_time.5min">
        <source>5 min</source>
        <translation>5분</translation>
    </message>
    <message id="setting.basic.stanby_time.7min">
        <source>7 min</source>
        <translation>7분</translation>
    </message>
    <message id="setting.basic.stanby_time.10min">
        <source>10 min</source>
        <translation>10분</translation>
    </message>
    <message id="insensitive">
        <source>insensitive</source>
        <translation>둔감</translation>
    </message>
    <message id="sensitive">
        <source>sensitive</source>
        <translation>민감</translation>
    </message>
    <message id="setting.basic.customize">
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss_notuse">
        <source>Not used</source>
        <translation>사용 안 함</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss_1v">
        <source>1 V</source>
        <translation>1 V</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss_2v">
        <source>2 V</source>
        <translation>2 V</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss_3v">
        <source>3 V</source>
        <translation>3 V</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss_4v">
        <source>4 V</source>
        <translation>4 V</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss_5v">
        <source>5 V</source>
        <translation>5 V</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss_6v">
        <source>6 V</source>
        <translation>6 V</translation>
    </message>
    <message id="setting.basic.video_out_off">
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message id="setting.basic.video_out_ntsc">
        <source>NTSC</source>
        <translation>NTSC</translation>
    </message>
    <message id="setting.basic.video_out_pal">
        <source>PAL</source>
        <translation>PAL</translation>
    </message>
    <message id="unuse">
        <source>Not used</source>
        <translation>사용 안 함</translation>
    </message>
    <message id="setting.basic.use_external_power10v">
        <source>External power (10 V)</source>
        <translation>외부 전원 (10 V)</translation>
    </message>
    <message id="nHour_fmt">
        <source>%1 hours</source>
        <translation>%1시간</translation>
    </message>
    <message id="setting.basic.stanby_time">
        <source>Standby time</source>
        <translation>대기 시간</translation>
    </message>
    <message id="setting.basic.driving_impact_sensitivity">
        <source>Impact sensitivity while driving</source>
        <translation>주행 중 충격 감도</translation>
    </message>
    <message id="setting.basic.parking_impact_sensitivity">
        <source>Impact sensitivity while parked</source>
        <translation>주차 중 충격 감도</translation>
    </message>
    <message id="setting.basic.others">
        <source>Others</source>
        <translation>기타</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss">
        <source>Cable voltage loss</source>
        <translation>케이블 전압 손실</translation>
    </message>
    <message id="setting.basic.car_number_input">
        <source>Car number</source>
        <translation>차량 번호</translation>
    </message>
    <message id="setting.basic.video_out">
        <source>Video out</source>
        <translation>영상 출력</translation>
    </message>
    <message id="setting.basic.video_out_use">
        <source>Turn video out on only with a screen connected to the recorder.</source>
        <translation>블랙박스에 화면을 연결했을 때만 영상 출력을 켜세요.</translation>
    </message>
    <message id="setting.basic.cutoff_voltage_setting">
        <source>Power cut-off</source>
        <translation>전원 차단</translation>
    </message>
    <message id="setting.basic.set_voltage">
        <source>Cut-off voltage</source>
        <translation>차단 전압</translation>
    </message>
    <message id="setting.basic.set_timer">
        <source>Power-off timer</source>
        <translation>전원 차단 타이머</translation>
    </message>
    <message id="setting.basic.power_guide">
        <source>The recorder stops recording in parking mode when the car battery falls to this voltage or the timer runs out.</source>
        <translation>차량 배터리가 이 전압까지 떨어지거나 타이머 시간이 지나면 블랙박스가 주차 녹화를 멈춥니다.</translation>
    </message>
    <message id="msg.on_hightemperatureprotection">
        <source>The recorder will stop recording when it gets too hot, to protect itself.</source>
        <translation>블랙박스가 너무 뜨거워지면 스스로를 보호하기 위해 녹화를 멈춥니다.</translation>
    </message>
    <message id="msg.off_hightemperatureprotection">
        <source>The recorder will keep recording even when it gets very hot.</source>
        <translation>블랙박스가 매우 뜨거워져도 녹화를 계속합니다.</translation>
    </message>
    <message id="off">
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message id="on">
        <source>On</source>
        <translation>켜기</translation>
    </message>
    <message id="summerTime">
        <source>Summer time</source>
        <translation>서머타임</translation>
    </message>
    <message id="none">
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message id="mon">
        <source>Mon</source>
        <translation>월</translation>
    </message>
    <message id="tue">
        <source>Tue</source>
        <translation>화</translation>
    </message>
    <message id="wed">
        <source>Wed</source>
        <translation>수</translation>
    </message>
    <message id="thu">
        <source>Thu</source>
        <translation>목</translation>
    </message>
    <message id="fri">
        <source>Fri</source>
        <translation>금</translation>
    </message>
    <message id="sat">
        <source>Sat</source>
        <translation>토</translation>
    </message>
    <message id="sun">
        <source>Sun</source>
        <translation>일</translation>
    </message>
    <message id="nSecond_fmt">
        <source>%1 s</source>
        <translation>%1초</translation>
    </message>
    <message id="setting.gps.weekly_alarm">
        <source>Weekly no-driving day alarm</source>
        <translation>요일제 운행 제한 알림</translation>
    </message>
    <message id="setting.gps.speed_display">
        <source>Speed unit</source>
        <translation>속도 단위</translation>
    </message>
    <message id="setting.gps.gps_speed_guide1">
        <source>The unit of the speed on the video and in this program.</source>
        <translation>영상과 이 프로그램에 표시되는 속도의 단위입니다.</translation>
    </message>
    <message id="setting.gps.timezone_setting">
        <source>Time zone</source>
        <translation>표준 시간대</translation>
    </message>
    <message id="setting.gps.gmt">
        <source>GMT</source>
        <translation>GMT</translation>
    </message>
    <message id="setting.gps.gps_time_guide1">
        <source>The recorder sets its clock from GPS time shifted by this zone.</source>
        <translation>블랙박스는 GPS 시각에 이 시간대를 더해 시계를 맞춥니다.</translation>
    </message>
    <message id="setting.gps.osd_speed_display">
        <source>Speed on the video</source>
        <translation>영상에 속도 표시</translation>
    </message>
    <message id="setting.gps.driving_route_info_saving_interval">
        <source>Driving route saving interval</source>
        <translation>주행 경로 저장 간격</translation>
    </message>
    <message id="setting.gps.gps_on_parking_mode">
        <source>GPS in parking mode</source>
        <translation>주차 모드에서 GPS 사용</translation>
    </message>
    <message id="setting.gps.gps_guide1">
        <source>These settings take effect only with the GPS receiver connected.</source>
        <translation>이 설정은 GPS 수신기를 연결했을 때만 적용됩니다.</translation>
    </message>
    <message id="setting.gps.gps_guide2">
        <source>GPS in parking mode keeps the receiver on and uses more power.</source>
        <translation>주차 모드에서 GPS를 사용하면 수신기가 계속 켜져 있어 전력을 더 씁니다.</translation>
    </message>
    <message id="default">
        <source>default</source>
        <translation>기본값</translation>
    </message>
    <message id="setting.video.quality_normal">
        <source>Normal</source>
        <translation>보통</translation>
    </message>
    <message id="setting.video.quality_high">
        <source>High</source>
        <translation>높음</translation>
    </message>
    <message id="setting.video.quality_highest">
        <source>Highest</source>
        <translation>최고</translation>
    </message>
    <message id="setting.video.resolution_1080p">
        <source>1920 × 1080</source>
        <translation>1920 × 1080</translation>
    </message>
    <message id="setting.video.resolution_720p">
        <source>1280 × 720</source>
        <translation>1280 × 720</translation>
    </message>
    <message id="setting.video.frame_rate_24">
        <source>24 fps</source>
        <translation>24 fps</translation>
    </message>
    <message id="setting.video.frame_rate_30">
        <source>30 fps</source>
        <translation>30 fps</translation>
    </message>
    <message id="setting.video.quality">
        <source>Recording quality</source>
        <translation>녹화 화질</translation>
    </message>
    <message id="setting.video.bitrate_guide">
        <source>A higher quality records more detail and fills the card sooner.</source>
        <translation>화질이 높을수록 영상이 더 선명하지만 카드가 더 빨리 찹니다.</translation>
    </message>
    <message id="setting.video.resolution">
        <source>Resolution</source>
        <translation>해상도</translation>
    </message>
    <message id="setting.video.frame_rate">
        <source>Frame rate</source>
        <translation>프레임 레이트</translation>
    </message>
    <message id="setting.video.video_setting">
        <source>Picture</source>
        <translation>화면</translation>
    </message>
    <message id="brightness">
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
    <message id="sharpness">
        <source>Sharpness</source>
        <translation>선명도</translation>
    </message>
    <message id="noisefilter">
        <source>Noise filter</source>
        <translation>노이즈 필터</translation>
    </message>
    <message id="setting.video.cpl_filter_use">
        <source>With a polarising (CPL) filter on the lens, choose a higher brightness.</source>
        <translation>렌즈에 편광(CPL) 필터를 달았다면 밝기를 높게 선택하세요.</translation>
    </message>
    <message id="msg.input_value_invalid_format">
        <source>Please enter a number.</source>
        <translation>숫자를 입력하세요.</translation>
    </message>
    <message id="msg.gsensor_outofrange_fmt">
        <source>Please enter a value from %1 to %2.</source>
        <translation>%1에서 %2 사이의 값을 입력하세요.</translation>
    </message>
    <message id="msg.sdcard_ratio_too_low">
        <source>Each share of the card must be at least 10%.</source>
        <translation>카드의 각 영역은 10% 이상이어야 합니다.</translation>
    </message>
    <message id="open">
        <source>Open...</source>
        <translation>열기...</translation>
    </message>
    <message id="export">
        <source>Export...</source>
        <translation>내보내기...</translation>
    </message>
    <message id="setting.flashdata.no_file">
        <source>No drive record file is open.</source>
        <translation>열린 주행 기록 파일이 없습니다.</translation>
    </message>
    <message id="setting.flashdata.csv_files">
        <source>CSV files</source>
        <translation>CSV 파일</translation>
    </message>
    <message id="msg.export_failed">
        <source>The drive records could not be exported.</source>
        <translation>주행 기록을 내보낼 수 없습니다.</translation>
    </message>
    <message id="Korean">
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message id="English">
        <source>English</source>
        <translation>영어</translation>
    </message>
    <message id="French">
        <source>French</source>
        <translation>프랑스어</translation>
    </message>
    <message id="Spanish.Europe">
        <source>Spanish (Spain)</source>
        <translation>스페인어 (스페인)</translation>
    </message>
    <message id="Arabic">
        <source>Arabic</source>
        <translation>아랍어</translation>
    </message>
    <message id="Chinese">
        <source>Chinese</source>
        <translation>중국어</translation>
    </message>
    <message id="Russian">
        <source>Russian</source>
        <translation>러시아어</translation>
    </message>
    <message id="Japanese">
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message id="Thai">
        <source>Thai</source>
        <translation>태국어</translation>
    </message>
    <message id="BahasaIndonesia">
        <source>Bahasa Indonesia</source>
        <translation>인도네시아어</translation>
    </message>
    <message id="Vietnamese">
        <source>Vietnamese</source>
        <translation>베트남어</translation>
    </message>
    <message id="Mongolian">
        <source>Mongolian</source>
        <translation>몽골어</translation>
    </message>
    <message id="Spanish.SouthAmerica">
        <source>Spanish (Latin America)</source>
        <translation>스페인어 (중남미)</translation>
    </message>
    <message id="German">
        <source>German</source>
        <translation>독일어</translation>
    </message>
    <message id="Turkish">
        <source>Turkish</source>
        <translation>터키어</translation>
    </message>
    <message id="Italian">
        <source>Italian</source>
        <translation>이탈리아어</translation>
    </message>
    <message id="Hindi">
        <source>Hindi</source>
        <translation>힌디어</translation>
    </message>
    <message id="Cantonese">
        <source>Cantonese</source>
        <translation>광둥어</translation>
    </message>
    <message id="Czech">
        <source>Czech</source>
        <translation>체코어</translation>
    </message>
    <message id="Portuguese">
        <source>Portuguese</source>
        <translation>포르투갈어</translation>
    </message>
    <message id="setting.aux.volume_down">
        <source>quiet</source>
        <translation>작게</translation>
    </message>
    <message id="setting.aux.volume_up">
        <source>loud</source>
        <translation>크게</translation>
    </message>
    <message id="setting.aux.enable_voice_recording">
        <source>Record sound with the video</source>
        <translation>영상과 함께 음성 녹음</translation>
    </message>
    <message id="setting.aux.enable_voice_guidance">
        <source>Voice guidance on</source>
        <translation>음성 안내 사용</translation>
    </message>
    <message id="setting.aux.enable_hourly_alarm">
        <source>Notice every hour</source>
        <translation>정시 알림</translation>
    </message>
    <message id="setting.aux.mic_volume">
        <source>Microphone level</source>
        <translation>마이크 감도</translation>
    </message>
    <message id="setting.aux.record_settings">
        <source>Recording</source>
        <translation>녹음</translation>
    </message>
    <message id="setting.aux.speaker_volume">
        <source>Speaker</source>
        <translation>스피커 음량</translation>
    </message>
    <message id="setting.aux.voice_guidance_lang_setting">
        <source>Voice guidance language</source>
        <translation>음성 안내 언어</translation>
    </message>
    <message id="setting.aux.motion_sense_use">
        <source>Use motion detection</source>
        <translation>움직임 감지 사용</translation>
    </message>
    <message id="setting.aux.low">
        <source>Low</source>
        <translation>낮음</translation>
    </message>
    <message id="setting.aux.medium_sedan">
        <source>Medium (sedan)</source>
        <translation>중간 (세단)</translation>
    </message>
    <message id="setting.aux.high_suv">
        <source>High (SUV)</source>
        <translation>높음 (SUV)</translation>
    </message>
    <message id="setting.aux.recording_length_1min">
        <source>1 min</source>
        <translation>1분</translation>
    </message>
    <message id="setting.aux.recording_length_2min">
        <source>2 min</source>
        <translation>2분</translation>
    </message>
    <message id="setting.aux.recording_length_3min">
        <source>3 min</source>
        <translation>3분</translation>
    </message>
    <message id="setting.aux.night_ae_setting">
        <source>Night exposure</source>
        <translation>야간 노출</translation>
    </message>
    <message id="setting.aux.country_ac_power_setting">
        <source>Mains frequency</source>
        <translation>전원 주파수</translation>
    </message>
    <message id="setting.aux.sdcard_capacity">
        <source>Card space by recording type</source>
        <translation>녹화 종류별 카드 용량</translation>
    </message>
    <message id="setting.aux.always">
        <source>Always</source>
        <translation>상시</translation>
    </message>
    <message id="setting.aux.motion">
        <source>Motion</source>
        <translation>동작</translation>
    </message>
    <message id="setting.aux.event">
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message id="msg.memconfig_warning">
        <source>The new split takes effect once the recorder has formatted the card.</source>
        <translation>새 용량 배분은 블랙박스가 카드를 포맷한 뒤에 적용됩니다.</translation>
    </message>
    <message id="setting.aux.motion_sense_setting">
        <source>Motion detection</source>
        <translation>움직임 감지</translation>
    </message>
    <message id="setting.aux.fhd_sensitivity">
        <source>Sensitivity</source>
        <translation>감도</translation>
    </message>
    <message id="setting.aux.recording_length">
        <source>Recording length</source>
        <translation>녹화 길이</translation>
    </message>
    <message id="setting.aux.recording_length_noti">
        <source>The length of each file the recorder writes while driving.</source>
        <translation>주행 중 블랙박스가 기록하는 파일 하나의 길이입니다.</translation>
    </message>
    <message id="setting.aux.wifi_settings">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="setting.aux.ssid">
        <source>Network name</source>
        <translation>네트워크 이름</translation>
    </message>
    <message id="setting.aux.password">
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message id="setting.aux.channel">
        <source>Channel</source>
        <translation>채널</translation>
    </message>
    <message id="setting.aux.ssid_length">
        <source>The network name needs at least 5 characters.</source>
        <translation>네트워크 이름은 5자 이상이어야 합니다.</translation>
    </message>
    <message id="setting.aux.ssid_invalid">
        <source>The network name may hold only ASCII letters, digits and symbols, with no blanks.</source>
        <translation>네트워크 이름에는 공백 없이 ASCII 영문자, 숫자, 기호만 쓸 수 있습니다.</translation>
    </message>
    <message id="setting.aux.password_length">
        <source>The password needs at least 8 characters.</source>
        <translation>비밀번호는 8자 이상이어야 합니다.</translation>
    </message>
    <message id="setting.aux.password_invalid">
        <source>The password may hold only ASCII letters, digits and symbols, with no blanks.</source>
        <translation>비밀번호에는 공백 없이 ASCII 영문자, 숫자, 기호만 쓸 수 있습니다.</translation>
    </message>
    <message id="msg.format_volume_changed">
        <source>Its device no longer shows the card that was chosen, so nothing was erased. Choose the card again.</source>
        <translation>선택한 카드가 더 이상 그 장치에 보이지 않아 아무것도 지우지 않았습니다. 카드를 다시 선택하세요.</translation>
    </message>
    <message id="msg.format_changed_after">
        <source>The card was formatted, but its device now holds another volume: nothing was written to it.</source>
        <translation>카드를 포맷했지만 그 장치에 지금 다른 볼륨이 있어 아무것도 쓰지 않았습니다.</translation>
    </message>
    <message id="setting.format.no_card">
        <source>No card is inserted. Insert the recorder&apos;s SD card in a USB card reader.</source>
        <translation>카드가 꽂혀 있지 않습니다. 블랙박스의 SD 카드를 USB 카드 리더에 꽂으세요.</translation>
    </message>
    <message id="main.list_empty">
        <source>No recordings in %1</source>
        <translation>%1에 녹화가 없습니다</translation>
    </message>
    <message id="main.not_a_recording">
        <source>%1 is not one of the recordings of this folder.</source>
        <translation>%1은(는) 이 폴더의 녹화가 아닙니다.</translation>
    </message>
    <message id="app.title_folder">
        <source>%1 - ORV Companion</source>
        <translation>%1 - ORV 컴패니언</translation>
    </message>
    <message id="main.folder_missing">
        <source>The folder %1 does not exist.</source>
        <translation>%1 폴더가 없습니다.</translation>
    </message>
    <message id="telemetry.cut_short_none">
        <source>This recording is cut short and carries no telemetry.</source>
        <translation>이 녹화는 중간에 끊겼으며 주행 정보가 없습니다.</translation>
    </message>
    <message id="telemetry.none">
        <source>This recording carries no telemetry.</source>
        <translation>이 녹화에는 주행 정보가 없습니다.</translation>
    </message>
    <message id="telemetry.cut_short">
        <source>This recording is cut short: its telemetry ends early.</source>
        <translation>이 녹화는 중간에 끊겨 주행 정보가 일찍 끝납니다.</translation>
    </message>
    <message id="msg.capture_failed">
        <source>The picture could not be taken</source>
        <translation>사진을 찍을 수 없습니다</translation>
    </message>
    <message id="msg.capture_failed.folder">
        <source>There is no private folder to put the picture in.</source>
        <translation>사진을 둘 개인 폴더가 없습니다.</translation>
    </message>
    <message id="msg.capture_failed.text">
        <source>The player could not write the picture shown.</source>
        <translation>플레이어가 화면의 사진을 기록하지 못했습니다.</translation>
    </message>
    <message id="capture.save.title">
        <source>Save the picture</source>
        <translation>사진 저장</translation>
    </message>
    <message id="capture.filter.png">
        <source>PNG picture (*.png)</source>
        <translation>PNG 사진 (*.png)</translation>
    </message>
    <message id="capture.filter.jpeg">
        <source>JPEG picture (*.jpg *.jpeg)</source>
        <translation>JPEG 사진 (*.jpg *.jpeg)</translation>
    </message>
    <message id="msg.capture_save_failed">
        <source>The picture could not be saved</source>
        <translation>사진을 저장할 수 없습니다</translation>
    </message>
    <message id="msg.print.not_a_printer">
        <source>No printer was chosen.</source>
        <translation>프린터를 선택하지 않았습니다.</translation>
    </message>
    <message id="msg.print.printer_not_found">
        <source>The print server does not know the printer %1.</source>
        <translation>인쇄 서버에 %1 프린터가 없습니다.</translation>
    </message>
    <message id="msg.print.no_formats">
        <source>The printer %1 did not say which documents it can print.</source>
        <translation>%1 프린터가 인쇄할 수 있는 문서 형식을 알려 주지 않았습니다.</translation>
    </message>
    <message id="msg.print.no_jpeg">
        <source>The printer %1 cannot print JPEG pictures.</source>
        <translation>%1 프린터는 JPEG 사진을 인쇄할 수 없습니다.</translation>
    </message>
    <message id="msg.print.refused">
        <source>The printer %1 refused the job (error %2).</source>
        <translation>%1 프린터가 인쇄 작업을 거부했습니다 (오류 %2).</translation>
    </message>
    <message id="msg.print_failed">
        <source>The picture was not printed</source>
        <translation>사진을 인쇄하지 못했습니다</translation>
    </message>
    <message id="msg.print_pdf_failed">
        <source>The PDF file could not be written</source>
        <translation>PDF 파일을 쓸 수 없습니다</translation>
    </message>
    <message id="msg.print_pdf">
        <source>The picture was printed to a PDF file</source>
        <translation>사진을 PDF 파일로 인쇄했습니다</translation>
    </message>
    <message id="setting.video.resolution_fixed">
        <source>The recorder sets the resolution itself; it cannot be changed here.</source>
        <translation>해상도는 블랙박스가 스스로 정하므로 여기서 바꿀 수 없습니다.</translation>
    </message>
    <message id="main.event_previous">
        <source>Previous event: G-sensor impact or event recording (P)</source>
        <translation>이전 이벤트: G센서 충격 또는 이벤트 녹화 (P)</translation>
    </message>
    <message id="main.event_next">
        <source>Next event: G-sensor impact or event recording (N)</source>
        <translation>다음 이벤트: G센서 충격 또는 이벤트 녹화 (N)</translation>
    </message>
    <message id="main.impact_threshold">
        <source>Impact</source>
        <translation>충격</translation>
    </message>
    <message id="main.impact_threshold.tip">
        <source>The G-sensor departure from the running baseline that counts as an impact. The lowest setting uses the thresholds of the card&apos;s settings (X/Y/Z); any other value applies to all three axes.</source>
        <translation>G센서 값이 이동 기준값(앞뒤 2초의 중앙값)에서 이만큼 넘게 벗어나면 충격으로 봅니다. 가장 낮은 설정은 카드 설정의 축별 감도(X/Y/Z)를 따르고, 다른 값은 세 축 모두에 적용됩니다.</translation>
    </message>
    <message id="export.title">
        <source>Export a Clip</source>
        <translation>클립 내보내기</translation>
    </message>
    <message id="export.range">
        <source>%1 to %2 (%3 s)</source>
        <translation>%1 ~ %2 (%3초)</translation>
    </message>
    <message id="export.layout.front">
        <source>Front camera</source>
        <translation>전방 카메라</translation>
    </message>
    <message id="export.layout.rear">
        <source>Rear camera</source>
        <translation>후방 카메라</translation>
    </message>
    <message id="export.layout.pip">
        <source>Rear camera inset in the front</source>
        <translation>전방 화면 안에 후방 카메라</translation>
    </message>
    <message id="export.layout.side_by_side">
        <source>Front and rear side by side</source>
        <translation>전방과 후방을 나란히</translation>
    </message>
    <message id="export.overlay">
        <source>Draw the time, the speed and the position onto the picture</source>
        <translation>시각, 속도, 위치를 화면에 표시</translation>
    </message>
    <message id="export.choose">
        <source>Choose…</source>
        <translation>선택…</translation>
    </message>
    <message id="export.sidecars">
        <source>Beside the clip go its GPS track (.gpx), its telemetry (.csv) and checksums (.sha256).</source>
        <translation>클립 옆에 GPS 경로(.gpx), 주행 데이터(.csv), 체크섬(.sha256) 파일이 함께 저장됩니다.</translation>
    </message>
    <message id="export.start">
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message id="export.range_label">
        <source>Range:</source>
        <translation>구간:</translation>
    </message>
    <message id="export.layout_label">
        <source>Picture:</source>
        <translation>화면:</translation>
    </message>
    <message id="export.file_label">
        <source>File:</source>
        <translation>파일:</translation>
    </message>
    <message id="export.choose_title">
        <source>Export the Clip As</source>
        <translation>클립을 다른 이름으로 내보내기</translation>
    </message>
    <message id="export.filter">
        <source>MP4 video (*.mp4)</source>
        <translation>MP4 동영상 (*.mp4)</translation>
    </message>
    <message id="export.running">
        <source>Exporting…</source>
        <translation>내보내는 중…</translation>
    </message>
    <message id="export.done">
        <source>The clip and its data are in %1.</source>
        <translation>클립과 데이터를 %1에 저장했습니다.</translation>
    </message>
    <message id="export.close">
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message id="export.cancelled">
        <source>Cancelled; nothing was written.</source>
        <translation>취소했습니다. 아무 파일도 저장하지 않았습니다.</translation>
    </message>
    <message id="export.failed">
        <source>The clip could not be exported: %1</source>
        <translation>클립을 내보내지 못했습니다: %1</translation>
    </message>
    <message id="export.cancelling">
        <source>Cancelling…</source>
        <translation>취소하는 중…</translation>
    </message>
    <message id="export.mark_start">
        <source>Mark the start here (I)</source>
        <translation>여기를 시작으로 표시 (I)</translation>
    </message>
    <message id="export.mark_end">
        <source>Mark the end here (O)</source>
        <translation>여기를 끝으로 표시 (O)</translation>
    </message>
    <message id="export.marked">
        <source>Export the marked range…</source>
        <translation>표시한 구간 내보내기…</translation>
    </message>
    <message id="export.around">
        <source>Export around here (30 s before and after)…</source>
        <translation>이 부근 내보내기 (앞뒤 30초)…</translation>
    </message>
    <message id="export.marks">
        <source>Export a clip. Start: %1, end: %2</source>
        <translation>클립 내보내기. 시작: %1, 끝: %2</translation>
    </message>
    <message id="export.no_range">
        <source>Mark the range first</source>
        <translation>먼저 구간을 표시하세요</translation>
    </message>
    <message id="export.no_range.text">
        <source>Press I at the clip&apos;s first moment and O at its last, then export.</source>
        <translation>클립의 첫 순간에서 I를, 마지막 순간에서 O를 누른 뒤 내보내세요.</translation>
    </message>
    <message id="export.no_recording">
        <source>No recording plays</source>
        <translation>재생 중인 영상이 없습니다</translation>
    </message>
    <message id="export.no_recording.text">
        <source>Play the recording with the moment to export first.</source>
        <translation>먼저 내보낼 순간이 담긴 영상을 재생하세요.</translation>
    </message>
    <message id="main.export">
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message id="export.partial">
        <source>The recordings cover only %1 to %2.</source>
        <translation>녹화 영상은 %1부터 %2까지만 있습니다.</translation>
    </message>
    <message id="card.open">
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message id="card.settings">
        <source>Settings…</source>
        <translation>설정…</translation>
    </message>
    <message id="card.close">
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message id="card.inserted">
        <source>Recorder card %1 inserted</source>
        <translation>녹화기 카드 %1이(가) 삽입되었습니다</translation>
    </message>
    <message id="mpris.front">
        <source>Front</source>
        <translation>전방</translation>
    </message>
    <message id="mpris.rear">
        <source>Rear</source>
        <translation>후방</translation>
    </message>
    <message id="main.card_removed">
        <source>The card was removed. Insert it again, or open another folder.</source>
        <translation>카드가 제거되었습니다. 카드를 다시 넣거나 다른 폴더를 여세요.</translation>
    </message>
    <message id="cameras.front">
        <source>Front</source>
        <translation>전방</translation>
    </message>
    <message id="cameras.rear">
        <source>Rear</source>
        <translation>후방</translation>
    </message>
    <message id="cameras.both">
        <source>Both</source>
        <translation>전후방</translation>
    </message>
    <message id="cameras.side_by_side">
        <source>Side by side</source>
        <translation>좌우 분할</translation>
    </message>
    <message id="cameras.no_rear">
        <source>There is no rear recording for this moment.</source>
        <translation>이 시각의 후방 영상이 없습니다.</translation>
    </message>
    <message id="cameras.no_front">
        <source>There is no front recording for this moment.</source>
        <translation>이 시각의 전방 영상이 없습니다.</translation>
    </message>
    <message id="cameras.rear_ended">
        <source>The rear recording ends here.</source>
        <translation>후방 영상은 여기서 끝납니다.</translation>
    </message>
    <message id="cameras.front_ended">
        <source>The front recording ends here.</source>
        <translation>전방 영상은 여기서 끝납니다.</translation>
    </message>
    <message id="main.cameras">
        <source>Cameras shown: front, rear or both (C)</source>
        <translation>표시할 카메라: 전방, 후방, 전후방 (C)</translation>
    </message>
    <message id="filelist.pair">
        <source>Both cameras of this moment: %1 and %2</source>
        <translation>같은 시각의 전후방 영상: %1, %2</translation>
    </message>
    <message id="main.card_formatting">
        <source>The card is being formatted. Open it again when the format is done.</source>
        <translation>카드를 포맷하는 중입니다. 포맷이 끝나면 카드를 다시 여세요.</translation>
    </message>
</context>
</TS>
