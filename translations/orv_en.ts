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
    <message id="main.time_played">
        <source>Time played and length of the recording</source>
        <translation>Time played and length of the recording</translation>
    </message>
    <message id="main.clock_time">
        <source>Time of day in the picture: the recording&apos;s start plus the time played</source>
        <translation>Time of day in the picture: the recording&apos;s start plus the time played</translation>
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
    <message id="main.list_limited">
        <source>The list shows %1 of the %2 recordings in this folder. Open a sub-folder to see the others.</source>
        <translation>The list shows %1 of the %2 recordings in this folder. Open a sub-folder to see the others.</translation>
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
    <message id="slider.low_value">
        <source>Low value</source>
        <translation>Low value</translation>
    </message>
    <message id="slider.high_value">
        <source>High value</source>
        <translation>High value</translation>
    </message>
    <message id="setting.flashdata.index">
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message id="setting.flashdata.seq">
        <source>Seq</source>
        <translation>Seq</translation>
    </message>
    <message id="setting.flashdata.date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="setting.flashdata.time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="setting.flashdata.yoil">
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message id="setting.flashdata.lat">
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message id="setting.flashdata.lon">
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message id="setting.flashdata.driving_distance">
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message id="setting.flashdata.cur_speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="setting.flashdata.max_speed">
        <source>Max speed</source>
        <translation>Max speed</translation>
    </message>
    <message id="setting.flashdata.value">
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message id="setting.flashdata.battery">
        <source>Battery</source>
        <translation>Battery</translation>
    </message>
    <message id="msg.cannot_format">
        <source>The card cannot be formatted.</source>
        <translation>The card cannot be formatted.</translation>
    </message>
    <message id="msg.write_protected_disk">
        <source>The card could not be written: it may be write-protected (slide the lock switch on the card to unlock it) or full.</source>
        <translation>The card could not be written: it may be write-protected (slide the lock switch on the card to unlock it) or full.</translation>
    </message>
    <message id="msg.format_confirm">
        <source>Format %1? Every recording on it will be erased.</source>
        <translation>Format %1? Every recording on it will be erased.</translation>
    </message>
    <message id="msg.config_kept">
        <source>The card&apos;s config.bin is kept in this file; copy it back to the card:</source>
        <translation>The card&apos;s config.bin is kept in this file; copy it back to the card:</translation>
    </message>
    <message id="msg.format_complete">
        <source>Formatting is complete.</source>
        <translation>Formatting is complete.</translation>
    </message>
    <message id="msg.not_removable_usb">
        <source>Only a removable USB card can be formatted.</source>
        <translation>Only a removable USB card can be formatted.</translation>
    </message>
    <message id="msg.format_running">
        <source>This card is already being formatted.</source>
        <translation>This card is already being formatted.</translation>
    </message>
    <message id="msg.config_not_saved">
        <source>Its config.bin could not be kept aside, so the card was left as it was.</source>
        <translation>Its config.bin could not be kept aside, so the card was left as it was.</translation>
    </message>
    <message id="msg.format_card_lost">
        <source>The card was formatted but could not be found again.</source>
        <translation>The card was formatted but could not be found again.</translation>
    </message>
    <message id="msg.format_card_lost_retry">
        <source>Insert it again and format it once more.</source>
        <translation>Insert it again and format it once more.</translation>
    </message>
    <message id="msg.file_open_fail">
        <source>The file could not be saved.</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message id="setting.format.title">
        <source>Format SD card</source>
        <translation>Format SD card</translation>
    </message>
    <message id="setting.format.card">
        <source>SD card</source>
        <translation>SD card</translation>
    </message>
    <message id="setting.format.path">
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message id="setting.format.allocation_unit_size">
        <source>Allocation unit size</source>
        <translation>Allocation unit size</translation>
    </message>
    <message id="setting.format.filesystem">
        <source>File system</source>
        <translation>File system</translation>
    </message>
    <message id="setting.format.format">
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="setting.clock.title">
        <source>Recorder clock</source>
        <translation>Recorder clock</translation>
    </message>
    <message id="setting.clock.date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="setting.clock.time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="setting.clock.time_24h">
        <source>24-hour</source>
        <translation>24-hour</translation>
    </message>
    <message id="setting.clock.time_12h">
        <source>12-hour</source>
        <translation>12-hour</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message id="msg.timeset_save_failed">
        <source>The clock file could not be saved.</source>
        <translation>The clock file could not be saved.</translation>
    </message>
    <message id="msg.timeset_saved.title">
        <source>The recorder&apos;s clock file was saved</source>
        <translation>The recorder&apos;s clock file was saved</translation>
    </message>
    <message id="msg.timeset_saved">
        <source>Saved. The recorder takes its date and time from this file.</source>
        <translation>Saved. The recorder takes its date and time from this file.</translation>
    </message>
    <message id="setting.sdcardformat">
        <source>Format SD card</source>
        <translation>Format SD card</translation>
    </message>
    <message id="setting.initialize">
        <source>Initialize</source>
        <translation>Initialize</translation>
    </message>
    <message id="setting.video">
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message id="setting.basic">
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message id="setting.gps">
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message id="setting.aux">
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message id="setting.audio">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="setting.driveinfoview">
        <source>Drive records</source>
        <translation>Drive records</translation>
    </message>
    <message id="setting.window_title">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="setting.information">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="msg.saved">
        <source>Saved to </source>
        <translation>Saved to </translation>
    </message>
    <message id="msg.config_wrong_size">
        <source>The card&apos;s config.bin has %1 bytes, not the %2 of the recorder&apos;s settings.</source>
        <translation>The card&apos;s config.bin has %1 bytes, not the %2 of the recorder&apos;s settings.</translation>
    </message>
    <message id="msg.config_replace">
        <source>It may not be the recorder&apos;s settings file. Replace it with these settings?</source>
        <translation>It may not be the recorder&apos;s settings file. Replace it with these settings?</translation>
    </message>
    <message id="setting.basic.enable_gsensor">
        <source>Impact sensor on</source>
        <translation>Impact sensor on</translation>
    </message>
    <message id="setting.basic.enable_security_led">
        <source>Security LED on</source>
        <translation>Security LED on</translation>
    </message>
    <message id="setting.basic.enable_high_temperature_safety_mode">
        <source>High-temperature safety mode</source>
        <translation>High-temperature safety mode</translation>
    </message>
    <message id="setting.basic.use_external_power">
        <source>Use external power</source>
        <translation>Use external power</translation>
    </message>
    <message id="setting.basic.stanby_time.notuse">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="setting.basic.stanby_time.10sec">
        <source>10 s</source>
        <translation>10 s</translation>
    </message>
    <message id="setting.basic.stanby_time.30sec">
        <source>30 s</source>
        <translation>30 s</translation>
    </message>
    <message id="setting.basic.stanby_time.1min">
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message id="setting.basic.stanby_time.2min">
        <source>2 min</source>
        <translation>2 min</translation>
    </message>
    <message id="setting.basic.stanby_time.3min">
        <source>3 min</source>
        <translation>3 min</translation>
    </message>
    <message id="setting.basic.stanby_time.5min">
        <source>5 min</source>
        <translation>5 min</translation>
    </message>
    <message id="setting.basic.stanby_time.7min">
        <source>7 min</source>
        <translation>7 min</translation>
    </message>
    <message id="setting.basic.stanby_time.10min">
        <source>10 min</source>
        <translation>10 min</translation>
    </message>
    <message id="insensitive">
        <source>insensitive</source>
        <translation>insensitive</translation>
    </message>
    <message id="sensitive">
        <source>sensitive</source>
        <translation>sensitive</translation>
    </message>
    <message id="setting.basic.customize">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss_notuse">
        <source>Not used</source>
        <translation>Not used</translation>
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
        <translation>Off</translation>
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
        <translation>Not used</translation>
    </message>
    <message id="setting.basic.use_external_power10v">
        <source>External power (10 V)</source>
        <translation>External power (10 V)</translation>
    </message>
    <message id="nHour_fmt">
        <source>%1 hours</source>
        <translation>%1 hours</translation>
    </message>
    <message id="setting.basic.stanby_time">
        <source>Standby time</source>
        <translation>Standby time</translation>
    </message>
    <message id="setting.basic.driving_impact_sensitivity">
        <source>Impact sensitivity while driving</source>
        <translation>Impact sensitivity while driving</translation>
    </message>
    <message id="setting.basic.parking_impact_sensitivity">
        <source>Impact sensitivity while parked</source>
        <translation>Impact sensitivity while parked</translation>
    </message>
    <message id="setting.basic.others">
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message id="setting.basic.cable_vlotage_loss">
        <source>Cable voltage loss</source>
        <translation>Cable voltage loss</translation>
    </message>
    <message id="setting.basic.car_number_input">
        <source>Car number</source>
        <translation>Car number</translation>
    </message>
    <message id="setting.basic.video_out">
        <source>Video out</source>
        <translation>Video out</translation>
    </message>
    <message id="setting.basic.video_out_use">
        <source>Turn video out on only with a screen connected to the recorder.</source>
        <translation>Turn video out on only with a screen connected to the recorder.</translation>
    </message>
    <message id="setting.basic.cutoff_voltage_setting">
        <source>Power cut-off</source>
        <translation>Power cut-off</translation>
    </message>
    <message id="setting.basic.set_voltage">
        <source>Cut-off voltage</source>
        <translation>Cut-off voltage</translation>
    </message>
    <message id="setting.basic.set_timer">
        <source>Power-off timer</source>
        <translation>Power-off timer</translation>
    </message>
    <message id="setting.basic.power_guide">
        <source>The recorder stops recording in parking mode when the car battery falls to this voltage or the timer runs out.</source>
        <translation>The recorder stops recording in parking mode when the car battery falls to this voltage or the timer runs out.</translation>
    </message>
    <message id="msg.on_hightemperatureprotection">
        <source>The recorder will stop recording when it gets too hot, to protect itself.</source>
        <translation>The recorder will stop recording when it gets too hot, to protect itself.</translation>
    </message>
    <message id="msg.off_hightemperatureprotection">
        <source>The recorder will keep recording even when it gets very hot.</source>
        <translation>The recorder will keep recording even when it gets very hot.</translation>
    </message>
    <message id="off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="on">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="summerTime">
        <source>Summer time</source>
        <translation>Summer time</translation>
    </message>
    <message id="none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="mon">
        <source>Mon</source>
        <translation>Mon</translation>
    </message>
    <message id="tue">
        <source>Tue</source>
        <translation>Tue</translation>
    </message>
    <message id="wed">
        <source>Wed</source>
        <translation>Wed</translation>
    </message>
    <message id="thu">
        <source>Thu</source>
        <translation>Thu</translation>
    </message>
    <message id="fri">
        <source>Fri</source>
        <translation>Fri</translation>
    </message>
    <message id="sat">
        <source>Sat</source>
        <translation>Sat</translation>
    </message>
    <message id="sun">
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message id="nSecond_fmt">
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message id="setting.gps.weekly_alarm">
        <source>Weekly no-driving day alarm</source>
        <translation>Weekly no-driving day alarm</translation>
    </message>
    <message id="setting.gps.speed_display">
        <source>Speed unit</source>
        <translation>Speed unit</translation>
    </message>
    <message id="setting.gps.gps_speed_guide1">
        <source>The unit of the speed on the video and in this program.</source>
        <translation>The unit of the speed on the video and in this program.</translation>
    </message>
    <message id="setting.gps.timezone_setting">
        <source>Time zone</source>
        <translation>Time zone</translation>
    </message>
    <message id="setting.gps.gmt">
        <source>GMT</source>
        <translation>GMT</translation>
    </message>
    <message id="setting.gps.gps_time_guide1">
        <source>The recorder sets its clock from GPS time shifted by this zone.</source>
        <translation>The recorder sets its clock from GPS time shifted by this zone.</translation>
    </message>
    <message id="setting.gps.osd_speed_display">
        <source>Speed on the video</source>
        <translation>Speed on the video</translation>
    </message>
    <message id="setting.gps.driving_route_info_saving_interval">
        <source>Driving route saving interval</source>
        <translation>Driving route saving interval</translation>
    </message>
    <message id="setting.gps.gps_on_parking_mode">
        <source>GPS in parking mode</source>
        <translation>GPS in parking mode</translation>
    </message>
    <message id="setting.gps.gps_guide1">
        <source>These settings take effect only with the GPS receiver connected.</source>
        <translation>These settings take effect only with the GPS receiver connected.</translation>
    </message>
    <message id="setting.gps.gps_guide2">
        <source>GPS in parking mode keeps the receiver on and uses more power.</source>
        <translation>GPS in parking mode keeps the receiver on and uses more power.</translation>
    </message>
    <message id="default">
        <source>default</source>
        <translation>default</translation>
    </message>
    <message id="setting.video.quality_normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="setting.video.quality_high">
        <source>High</source>
        <translation>High</translation>
    </message>
    <message id="setting.video.quality_highest">
        <source>Highest</source>
        <translation>Highest</translation>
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
        <translation>Recording quality</translation>
    </message>
    <message id="setting.video.bitrate_guide">
        <source>A higher quality records more detail and fills the card sooner.</source>
        <translation>A higher quality records more detail and fills the card sooner.</translation>
    </message>
    <message id="setting.video.resolution">
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message id="setting.video.frame_rate">
        <source>Frame rate</source>
        <translation>Frame rate</translation>
    </message>
    <message id="setting.video.video_setting">
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message id="brightness">
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message id="sharpness">
        <source>Sharpness</source>
        <translation>Sharpness</translation>
    </message>
    <message id="noisefilter">
        <source>Noise filter</source>
        <translation>Noise filter</translation>
    </message>
    <message id="setting.video.cpl_filter_use">
        <source>With a polarising (CPL) filter on the lens, choose a higher brightness.</source>
        <translation>With a polarising (CPL) filter on the lens, choose a higher brightness.</translation>
    </message>
    <message id="msg.input_value_invalid_format">
        <source>Please enter a number.</source>
        <translation>Please enter a number.</translation>
    </message>
    <message id="msg.gsensor_outofrange_fmt">
        <source>Please enter a value from %1 to %2.</source>
        <translation>Please enter a value from %1 to %2.</translation>
    </message>
    <message id="msg.sdcard_ratio_too_low">
        <source>Each share of the card must be at least 10%.</source>
        <translation>Each share of the card must be at least 10%.</translation>
    </message>
    <message id="open">
        <source>Open...</source>
        <translation>Open...</translation>
    </message>
    <message id="export">
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message id="setting.flashdata.no_file">
        <source>No drive record file is open.</source>
        <translation>No drive record file is open.</translation>
    </message>
    <message id="setting.flashdata.csv_files">
        <source>CSV files</source>
        <translation>CSV files</translation>
    </message>
    <message id="msg.export_failed">
        <source>The drive records could not be exported.</source>
        <translation>The drive records could not be exported.</translation>
    </message>
    <message id="Korean">
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message id="English">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="French">
        <source>French</source>
        <translation>French</translation>
    </message>
    <message id="Spanish.Europe">
        <source>Spanish (Spain)</source>
        <translation>Spanish (Spain)</translation>
    </message>
    <message id="Arabic">
        <source>Arabic</source>
        <translation>Arabic</translation>
    </message>
    <message id="Chinese">
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message id="Russian">
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message id="Japanese">
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message id="Thai">
        <source>Thai</source>
        <translation>Thai</translation>
    </message>
    <message id="BahasaIndonesia">
        <source>Bahasa Indonesia</source>
        <translation>Bahasa Indonesia</translation>
    </message>
    <message id="Vietnamese">
        <source>Vietnamese</source>
        <translation>Vietnamese</translation>
    </message>
    <message id="Mongolian">
        <source>Mongolian</source>
        <translation>Mongolian</translation>
    </message>
    <message id="Spanish.SouthAmerica">
        <source>Spanish (Latin America)</source>
        <translation>Spanish (Latin America)</translation>
    </message>
    <message id="German">
        <source>German</source>
        <translation>German</translation>
    </message>
    <message id="Turkish">
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message id="Italian">
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message id="Hindi">
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message id="Cantonese">
        <source>Cantonese</source>
        <translation>Cantonese</translation>
    </message>
    <message id="Czech">
        <source>Czech</source>
        <translation>Czech</translation>
    </message>
    <message id="Portuguese">
        <source>Portuguese</source>
        <translation>Portuguese</translation>
    </message>
    <message id="setting.aux.volume_down">
        <source>quiet</source>
        <translation>quiet</translation>
    </message>
    <message id="setting.aux.volume_up">
        <source>loud</source>
        <translation>loud</translation>
    </message>
    <message id="setting.aux.enable_voice_recording">
        <source>Record sound with the video</source>
        <translation>Record sound with the video</translation>
    </message>
    <message id="setting.aux.enable_voice_guidance">
        <source>Voice guidance on</source>
        <translation>Voice guidance on</translation>
    </message>
    <message id="setting.aux.enable_hourly_alarm">
        <source>Notice every hour</source>
        <translation>Notice every hour</translation>
    </message>
    <message id="setting.aux.mic_volume">
        <source>Microphone level</source>
        <translation>Microphone level</translation>
    </message>
    <message id="setting.aux.record_settings">
        <source>Recording</source>
        <translation>Recording</translation>
    </message>
    <message id="setting.aux.speaker_volume">
        <source>Speaker</source>
        <translation>Speaker</translation>
    </message>
    <message id="setting.aux.voice_guidance_lang_setting">
        <source>Voice guidance language</source>
        <translation>Voice guidance language</translation>
    </message>
    <message id="setting.aux.motion_sense_use">
        <source>Use motion detection</source>
        <translation>Use motion detection</translation>
    </message>
    <message id="setting.aux.low">
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message id="setting.aux.medium_sedan">
        <source>Medium (sedan)</source>
        <translation>Medium (sedan)</translation>
    </message>
    <message id="setting.aux.high_suv">
        <source>High (SUV)</source>
        <translation>High (SUV)</translation>
    </message>
    <message id="setting.aux.recording_length_1min">
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message id="setting.aux.recording_length_2min">
        <source>2 min</source>
        <translation>2 min</translation>
    </message>
    <message id="setting.aux.recording_length_3min">
        <source>3 min</source>
        <translation>3 min</translation>
    </message>
    <message id="setting.aux.night_ae_setting">
        <source>Night exposure</source>
        <translation>Night exposure</translation>
    </message>
    <message id="setting.aux.country_ac_power_setting">
        <source>Mains frequency</source>
        <translation>Mains frequency</translation>
    </message>
    <message id="setting.aux.sdcard_capacity">
        <source>Card space by recording type</source>
        <translation>Card space by recording type</translation>
    </message>
    <message id="setting.aux.always">
        <source>Always</source>
        <translation>Always</translation>
    </message>
    <message id="setting.aux.motion">
        <source>Motion</source>
        <translation>Motion</translation>
    </message>
    <message id="setting.aux.event">
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message id="msg.memconfig_warning">
        <source>The new split takes effect once the recorder has formatted the card.</source>
        <translation>The new split takes effect once the recorder has formatted the card.</translation>
    </message>
    <message id="setting.aux.motion_sense_setting">
        <source>Motion detection</source>
        <translation>Motion detection</translation>
    </message>
    <message id="setting.aux.fhd_sensitivity">
        <source>Sensitivity</source>
        <translation>Sensitivity</translation>
    </message>
    <message id="setting.aux.recording_length">
        <source>Recording length</source>
        <translation>Recording length</translation>
    </message>
    <message id="setting.aux.recording_length_noti">
        <source>The length of each file the recorder writes while driving.</source>
        <translation>The length of each file the recorder writes while driving.</translation>
    </message>
    <message id="setting.aux.wifi_settings">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="setting.aux.ssid">
        <source>Network name</source>
        <translation>Network name</translation>
    </message>
    <message id="setting.aux.password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="setting.aux.channel">
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message id="setting.aux.ssid_length">
        <source>The network name needs at least 5 characters.</source>
        <translation>The network name needs at least 5 characters.</translation>
    </message>
    <message id="setting.aux.ssid_invalid">
        <source>The network name may hold only ASCII letters, digits and symbols, with no blanks.</source>
        <translation>The network name may hold only ASCII letters, digits and symbols, with no blanks.</translation>
    </message>
    <message id="setting.aux.password_length">
        <source>The password needs at least 8 characters.</source>
        <translation>The password needs at least 8 characters.</translation>
    </message>
    <message id="setting.aux.password_invalid">
        <source>The password may hold only ASCII letters, digits and symbols, with no blanks.</source>
        <translation>The password may hold only ASCII letters, digits and symbols, with no blanks.</translation>
    </message>
    <message id="msg.format_volume_changed">
        <source>Its device no longer shows the card that was chosen, so nothing was erased. Choose the card again.</source>
        <translation>Its device no longer shows the card that was chosen, so nothing was erased. Choose the card again.</translation>
    </message>
    <message id="msg.format_changed_after">
        <source>The card was formatted, but its device now holds another volume: nothing was written to it.</source>
        <translation>The card was formatted, but its device now holds another volume: nothing was written to it.</translation>
    </message>
    <message id="setting.format.no_card">
        <source>No card is inserted. Insert the recorder&apos;s SD card in a USB card reader.</source>
        <translation>No card is inserted. Insert the recorder&apos;s SD card in a USB card reader.</translation>
    </message>
    <message id="main.list_empty">
        <source>No recordings in %1</source>
        <translation>No recordings in %1</translation>
    </message>
    <message id="main.not_a_recording">
        <source>%1 is not one of the recordings of this folder.</source>
        <translation>%1 is not one of the recordings of this folder.</translation>
    </message>
    <message id="app.title_folder">
        <source>%1 - ORV Companion</source>
        <translation>%1 - ORV Companion</translation>
    </message>
    <message id="main.folder_missing">
        <source>The folder %1 does not exist.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message id="telemetry.cut_short_none">
        <source>This recording is cut short and carries no telemetry.</source>
        <translation>This recording is cut short and carries no telemetry.</translation>
    </message>
    <message id="telemetry.none">
        <source>This recording carries no telemetry.</source>
        <translation>This recording carries no telemetry.</translation>
    </message>
    <message id="telemetry.cut_short">
        <source>This recording is cut short: its telemetry ends early.</source>
        <translation>This recording is cut short: its telemetry ends early.</translation>
    </message>
    <message id="msg.capture_failed">
        <source>The picture could not be taken</source>
        <translation>The picture could not be taken</translation>
    </message>
    <message id="msg.capture_failed.folder">
        <source>There is no private folder to put the picture in.</source>
        <translation>There is no private folder to put the picture in.</translation>
    </message>
    <message id="msg.capture_failed.text">
        <source>The player could not write the picture shown.</source>
        <translation>The player could not write the picture shown.</translation>
    </message>
    <message id="capture.save.title">
        <source>Save the picture</source>
        <translation>Save the picture</translation>
    </message>
    <message id="capture.filter.png">
        <source>PNG picture (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message id="capture.filter.jpeg">
        <source>JPEG picture (*.jpg *.jpeg)</source>
        <translation>JPEG picture (*.jpg *.jpeg)</translation>
    </message>
    <message id="msg.capture_save_failed">
        <source>The picture could not be saved</source>
        <translation>The picture could not be saved</translation>
    </message>
    <message id="msg.print.not_a_printer">
        <source>No printer was chosen.</source>
        <translation>No printer was chosen.</translation>
    </message>
    <message id="msg.print.printer_not_found">
        <source>The print server does not know the printer %1.</source>
        <translation>The print server does not know the printer %1.</translation>
    </message>
    <message id="msg.print.no_formats">
        <source>The printer %1 did not say which documents it can print.</source>
        <translation>The printer %1 did not say which documents it can print.</translation>
    </message>
    <message id="msg.print.no_jpeg">
        <source>The printer %1 cannot print JPEG pictures.</source>
        <translation>The printer %1 cannot print JPEG pictures.</translation>
    </message>
    <message id="msg.print.refused">
        <source>The printer %1 refused the job (error %2).</source>
        <translation>The printer %1 refused the job (error %2).</translation>
    </message>
    <message id="msg.print_failed">
        <source>The picture was not printed</source>
        <translation>The picture was not printed</translation>
    </message>
    <message id="msg.print_pdf_failed">
        <source>The PDF file could not be written</source>
        <translation>The PDF file could not be written</translation>
    </message>
    <message id="msg.print_pdf">
        <source>The picture was printed to a PDF file</source>
        <translation>The picture was printed to a PDF file</translation>
    </message>
    <message id="setting.video.resolution_fixed">
        <source>The recorder sets the resolution itself; it cannot be changed here.</source>
        <translation>The recorder sets the resolution itself; it cannot be changed here.</translation>
    </message>
    <message id="main.event_previous">
        <source>Previous event: G-sensor impact or event recording (P)</source>
        <translation>Previous event: G-sensor impact or event recording (P)</translation>
    </message>
    <message id="main.event_next">
        <source>Next event: G-sensor impact or event recording (N)</source>
        <translation>Next event: G-sensor impact or event recording (N)</translation>
    </message>
    <message id="main.impact_threshold">
        <source>Impact</source>
        <translation>Impact</translation>
    </message>
    <message id="main.impact_threshold.tip">
        <source>The G-sensor departure from the running baseline that counts as an impact. The lowest setting uses the thresholds of the card&apos;s settings (X/Y/Z); any other value applies to all three axes.</source>
        <translation>The G-sensor departure from the running baseline that counts as an impact. The lowest setting uses the thresholds of the card&apos;s settings (X/Y/Z); any other value applies to all three axes.</translation>
    </message>
    <message id="export.title">
        <source>Export a Clip</source>
        <translation>Export a Clip</translation>
    </message>
    <message id="export.range">
        <source>%1 to %2 (%3 s)</source>
        <translation>%1 to %2 (%3 s)</translation>
    </message>
    <message id="export.layout.front">
        <source>Front camera</source>
        <translation>Front camera</translation>
    </message>
    <message id="export.layout.rear">
        <source>Rear camera</source>
        <translation>Rear camera</translation>
    </message>
    <message id="export.layout.pip">
        <source>Rear camera inset in the front</source>
        <translation>Rear camera inset in the front</translation>
    </message>
    <message id="export.layout.side_by_side">
        <source>Front and rear side by side</source>
        <translation>Front and rear side by side</translation>
    </message>
    <message id="export.overlay">
        <source>Draw the time, the speed and the position onto the picture</source>
        <translation>Draw the time, the speed and the position onto the picture</translation>
    </message>
    <message id="export.choose">
        <source>Choose…</source>
        <translation>Choose…</translation>
    </message>
    <message id="export.sidecars">
        <source>Beside the clip go its GPS track (.gpx), its telemetry (.csv) and checksums (.sha256).</source>
        <translation>Beside the clip go its GPS track (.gpx), its telemetry (.csv) and checksums (.sha256).</translation>
    </message>
    <message id="export.start">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="export.range_label">
        <source>Range:</source>
        <translation>Range:</translation>
    </message>
    <message id="export.layout_label">
        <source>Picture:</source>
        <translation>Picture:</translation>
    </message>
    <message id="export.file_label">
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message id="export.choose_title">
        <source>Export the Clip As</source>
        <translation>Export the Clip As</translation>
    </message>
    <message id="export.filter">
        <source>MP4 video (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message id="export.running">
        <source>Exporting…</source>
        <translation>Exporting…</translation>
    </message>
    <message id="export.done">
        <source>The clip and its data are in %1.</source>
        <translation>The clip and its data are in %1.</translation>
    </message>
    <message id="export.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="export.cancelled">
        <source>Cancelled; nothing was written.</source>
        <translation>Cancelled; nothing was written.</translation>
    </message>
    <message id="export.failed">
        <source>The clip could not be exported: %1</source>
        <translation>The clip could not be exported: %1</translation>
    </message>
    <message id="export.cancelling">
        <source>Cancelling…</source>
        <translation>Cancelling…</translation>
    </message>
    <message id="export.mark_start">
        <source>Mark the start here (I)</source>
        <translation>Mark the start here (I)</translation>
    </message>
    <message id="export.mark_end">
        <source>Mark the end here (O)</source>
        <translation>Mark the end here (O)</translation>
    </message>
    <message id="export.marked">
        <source>Export the marked range…</source>
        <translation>Export the marked range…</translation>
    </message>
    <message id="export.around">
        <source>Export around here (30 s before and after)…</source>
        <translation>Export around here (30 s before and after)…</translation>
    </message>
    <message id="export.marks">
        <source>Export a clip. Start: %1, end: %2</source>
        <translation>Export a clip. Start: %1, end: %2</translation>
    </message>
    <message id="export.no_range">
        <source>Mark the range first</source>
        <translation>Mark the range first</translation>
    </message>
    <message id="export.no_range.text">
        <source>Press I at the clip&apos;s first moment and O at its last, then export.</source>
        <translation>Press I at the clip&apos;s first moment and O at its last, then export.</translation>
    </message>
    <message id="export.no_recording">
        <source>No recording plays</source>
        <translation>No recording plays</translation>
    </message>
    <message id="export.no_recording.text">
        <source>Play the recording with the moment to export first.</source>
        <translation>Play the recording with the moment to export first.</translation>
    </message>
    <message id="main.export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="export.partial">
        <source>The recordings cover only %1 to %2.</source>
        <translation>The recordings cover only %1 to %2.</translation>
    </message>
    <message id="card.open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="card.settings">
        <source>Settings…</source>
        <translation>Settings…</translation>
    </message>
    <message id="card.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="card.inserted">
        <source>Recorder card %1 inserted</source>
        <translation>Recorder card %1 inserted</translation>
    </message>
    <message id="mpris.front">
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message id="mpris.rear">
        <source>Rear</source>
        <translation>Rear</translation>
    </message>
    <message id="main.card_removed">
        <source>The card was removed. Insert it again, or open another folder.</source>
        <translation>The card was removed. Insert it again, or open another folder.</translation>
    </message>
    <message id="cameras.front">
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message id="cameras.rear">
        <source>Rear</source>
        <translation>Rear</translation>
    </message>
    <message id="cameras.both">
        <source>Both</source>
        <translation>Both</translation>
    </message>
    <message id="cameras.side_by_side">
        <source>Side by side</source>
        <translation>Side by side</translation>
    </message>
    <message id="cameras.no_rear">
        <source>There is no rear recording for this moment.</source>
        <translation>There is no rear recording for this moment.</translation>
    </message>
    <message id="cameras.no_front">
        <source>There is no front recording for this moment.</source>
        <translation>There is no front recording for this moment.</translation>
    </message>
    <message id="cameras.rear_ended">
        <source>The rear recording ends here.</source>
        <translation>The rear recording ends here.</translation>
    </message>
    <message id="cameras.front_ended">
        <source>The front recording ends here.</source>
        <translation>The front recording ends here.</translation>
    </message>
    <message id="main.cameras">
        <source>Cameras shown: front, rear or both (C)</source>
        <translation>Cameras shown: front, rear or both (C)</translation>
    </message>
    <message id="filelist.pair">
        <source>Both cameras of this moment: %1 and %2</source>
        <translation>Both cameras of this moment: %1 and %2</translation>
    </message>
    <message id="main.card_formatting">
        <source>The card is being formatted. Open it again when the format is done.</source>
        <translation>The card is being formatted. Open it again when the format is done.</translation>
    </message>
</context>
</TS>
