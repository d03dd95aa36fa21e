#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The recorder's configuration record, stored as config.bin at the top of its
// card: 464 bytes, little-endian, no padding. Every field keeps its place and
// width, including those this program never shows, because the recorder reads
// the same bytes. In memory it is a plain struct converted field by field at
// the offsets listed in visitFileDataFields (never through a cast of bytes).
struct _FILEDATA
{
    static constexpr std::size_t kSize = 464;
    static constexpr std::uint16_t kDefaultVersion = 22310; // 0x5726

    std::uint16_t cfg_ver = 0;
    std::uint16_t checksum = 0;
    std::uint32_t disp_segment_mode = 0;
    std::uint32_t sd_mem_always_ratio = 0;
    std::uint32_t sd_mem_event_ratio = 0;
    std::uint32_t sd_mem_motion_ratio = 0;
    std::uint32_t sd_mem_always_reserved = 0; // power cut-off voltage, mV
    std::uint32_t sd_mem_event_reserved = 0;  // use external power
    std::uint32_t sd_mem_motion_reserved = 0; // power-off timer, hours
    std::uint32_t aud_enable = 0;
    std::uint32_t aud_codec_type = 0;
    std::uint32_t aud_sampling_freq = 0;
    std::uint32_t aud_bitrate = 0;
    std::uint32_t aud_input_vol = 0;
    std::uint32_t aud_output_vol = 0;
    std::uint32_t vid_enc_res = 0;
    std::uint32_t vid_enc_bitrate = 0;
    std::uint32_t vid_framerate = 0; // frames per second times 256
    std::uint32_t vid_brightness = 0;
    std::uint32_t vid_contrast = 0;
    std::uint32_t vid_saturation = 0;
    std::uint32_t vid_sharpness = 0;
    std::uint32_t vid_hue = 0;         // the noise filter, despite its name
    std::int32_t gsen_x_threshold = 0; // hundredths of g
    std::int32_t gsen_y_threshold = 0;
    std::int32_t gsen_z_threshold = 0;
    std::uint32_t always_mode_timeout = 0;
    std::int32_t parkmode_x_threshold = 0;
    std::int32_t parkmode_y_threshold = 0;
    std::int32_t parkmode_z_threshold = 0;
    std::uint32_t motion1080pCValue = 0;
    std::uint32_t motion720pCValue = 0;
    std::uint32_t motionBlock = 0;
    std::int32_t high_temp_threshold = 0;
    std::uint32_t high_temp_duration = 0;
    std::int32_t safe_temp_threshold = 0;
    std::uint32_t safe_temp_duration = 0;
    std::uint32_t composite_mode = 0;
    std::uint32_t osd_option = 0;
    std::int32_t osd_speed_flag = 0;
    std::int32_t osd_plate_flag = 0; // set when sealed
    std::uint32_t plate_number = 0;
    std::uint32_t speed_disp_unit = 0; // 0 km/h, 1 mph
    std::int32_t time_gmt = 0;
    std::uint32_t summer_time = 0;
    std::uint32_t nodriving_day = 0;
    std::uint32_t auto_drive_in_mode_on = 0;
    std::uint32_t auto_park_in_mode_on = 0;
    std::uint32_t motion_detect_mode_on = 0;
    std::uint32_t event_only_mode_on = 0;
    std::uint32_t g_sensor_enable = 0;
    std::uint32_t audio_mux_enable = 0;
    std::uint32_t safe_temp_mode_on = 0;
    std::uint32_t alarm_ontime_flag = 0;
    std::uint32_t voiceEnable = 0;
    std::uint32_t drivingSecurity = 0;
    std::uint32_t parkingSecurity = 0;
    std::uint32_t SaveDuration = 0;
    std::uint32_t MemConfig = 0;
    std::uint32_t BrightnessFixed = 0;
    std::uint32_t DayTime = 0;
    std::uint32_t NightTime = 0;   // GPS in parking mode
    std::uint32_t Brightness1 = 0; // voice language
    std::uint32_t ledoff = 0;
    std::uint32_t Gamma = 0; // mains frequency
    std::array<char, 8> szPlateNumber{};
    std::uint32_t Tinting = 0;
    std::uint32_t always_motion_sel = 0;
    std::array<char, 16> wifi_ssid{};
    std::array<char, 16> wifi_password{};
    std::array<char, 16> ServerIPAddress{};
    std::uint32_t ftp_port = 0;
    std::array<char, 16> userID{};
    std::array<char, 16> password{};
    std::array<char, 32> HomeDirectory{};
    std::uint32_t StorageSize = 0;
    std::uint32_t always_mode_recording_time = 0;
    std::uint32_t AutoFormat = 0;
    std::uint32_t revertVideo = 0;
    std::uint32_t wifi_channel = 0;
    std::uint32_t antennaPath = 0;
    std::uint32_t motionRecordingStartTime = 0;
    std::uint32_t motionRecordingStopTime = 0;
    std::uint32_t CableVoltCorr = 0;
    std::array<std::uint32_t, 9> dummy{};
    std::uint32_t debug_mode = 0;

    static _FILEDATA fromBytes(std::span<const std::uint8_t, kSize> bytes);
    void toBytes(std::span<std::uint8_t, kSize> bytes) const;
    std::array<std::uint8_t, kSize> toBytes() const;
    bool operator==(const _FILEDATA &) const = default;
};

// Calls f(name, offset, field) for every field in offset order. This one list
// is the record's layout: conversion, the field table and the layout check
// below are all derived from it.
template <typename Record, typename F> constexpr void visitFileDataFields(Record &r, F &&f)
{
    f("cfg_ver", 0, r.cfg_ver);
    f("checksum", 2, r.checksum);
    f("disp_segment_mode", 4, r.disp_segment_mode);
    f("sd_mem_always_ratio", 8, r.sd_mem_always_ratio);
    f("sd_mem_event_ratio", 12, r.sd_mem_event_ratio);
    f("sd_mem_motion_ratio", 16, r.sd_mem_motion_ratio);
    f("sd_mem_always_reserved", 20, r.sd_mem_always_reserved);
    f("sd_mem_event_reserved", 24, r.sd_mem_event_reserved);
    f("sd_mem_motion_reserved", 28, r.sd_mem_motion_reserved);
    f("aud_enable", 32, r.aud_enable);
    f("aud_codec_type", 36, r.aud_codec_type);
    f("aud_sampling_freq", 40, r.aud_sampling_freq);
    f("aud_bitrate", 44, r.aud_bitrate);
    f("aud_input_vol", 48, r.aud_input_vol);
    f("aud_output_vol", 52, r.aud_output_vol);
    f("vid_enc_res", 56, r.vid_enc_res);
    f("vid_enc_bitrate", 60, r.vid_enc_bitrate);
    f("vid_framerate", 64, r.vid_framerate);
    f("vid_brightness", 68, r.vid_brightness);
    f("vid_contrast", 72, r.vid_contrast);
    f("vid_saturation", 76, r.vid_saturation);
    f("vid_sharpness", 80, r.vid_sharpness);
    f("vid_hue", 84, r.vid_hue);
    f("gsen_x_threshold", 88, r.gsen_x_threshold);
    f("gsen_y_threshold", 92, r.gsen_y_threshold);
    f("gsen_z_threshold", 96, r.gsen_z_threshold);
    f("always_mode_timeout", 100, r.always_mode_timeout);
    f("parkmode_x_threshold", 104, r.parkmode_x_threshold);
    f("parkmode_y_threshold", 108, r.parkmode_y_threshold);
    f("parkmode_z_threshold", 112, r.parkmode_z_threshold);
    f("motion1080pCValue", 116, r.motion1080pCValue);
    f("motion720pCValue", 120, r.motion720pCValue);
    f("motionBlock", 124, r.motionBlock);
    f("high_temp_threshold", 128, r.high_temp_threshold);
    f("high_temp_duration", 132, r.high_temp_duration);
    f("safe_temp_threshold", 136, r.safe_temp_threshold);
    f("safe_temp_duration", 140, r.safe_temp_duration);
    f("composite_mode", 144, r.composite_mode);
    f("osd_option", 148, r.osd_option);
    f("osd_speed_flag", 152, r.osd_speed_flag);
    f("osd_plate_flag", 156, r.osd_plate_flag);
    f("plate_number", 160, r.plate_number);
    f("speed_disp_unit", 164, r.speed_disp_unit);
    f("time_gmt", 168, r.time_gmt);
    f("summer_time", 172, r.summer_time);
    f("nodriving_day", 176, r.nodriving_day);
    f("auto_drive_in_mode_on", 180, r.auto_drive_in_mode_on);
    f("auto_park_in_mode_on", 184, r.auto_park_in_mode_on);
    f("motion_detect_mode_on", 188, r.motion_detect_mode_on);
    f("event_only_mode_on", 192, r.event_only_mode_on);
    f("g_sensor_enable", 196, r.g_sensor_enable);
    f("audio_mux_enable", 200, r.audio_mux_enable);
    f("safe_temp_mode_on", 204, r.safe_temp_mode_on);
    f("alarm_ontime_flag", 208, r.alarm_ontime_flag);
    f("voiceEnable", 212, r.voiceEnable);
    f("drivingSecurity", 216, r.drivingSecurity);
    f("parkingSecurity", 220, r.parkingSecurity);
    f("SaveDuration", 224, r.SaveDuration);
    f("MemConfig", 228, r.MemConfig);
    f("BrightnessFixed", 232, r.BrightnessFixed);
    f("DayTime", 236, r.DayTime);
    f("NightTime", 240, r.NightTime);
    f("Brightness1", 244, r.Brightness1);
    f("ledoff", 248, r.ledoff);
    f("Gamma", 252, r.Gamma);
    f("szPlateNumber", 256, r.szPlateNumber);
    f("Tinting", 264, r.Tinting);
    f("always_motion_sel", 268, r.always_motion_sel);
    f("wifi_ssid", 272, r.wifi_ssid);
    f("wifi_password", 288, r.wifi_password);
    f("ServerIPAddress", 304, r.ServerIPAddress);
    f("ftp_port", 320, r.ftp_port);
    f("userID", 324, r.userID);
    f("password", 340, r.password);
    f("HomeDirectory", 356, r.HomeDirectory);
    f("StorageSize", 388, r.StorageSize);
    f("always_mode_recording_time", 392, r.always_mode_recording_time);
    f("AutoFormat", 396, r.AutoFormat);
    f("revertVideo", 400, r.revertVideo);
    f("wifi_channel", 404, r.wifi_channel);
    f("antennaPath", 408, r.antennaPath);
    f("motionRecordingStartTime", 412, r.motionRecordingStartTime);
    f("motionRecordingStopTime", 416, r.motionRecordingStopTime);
    f("CableVoltCorr", 420, r.CableVoltCorr);
    f("dummy", 424, r.dummy);
    f("debug_mode", 460, r.debug_mode);
}

// Each field starts where the one before it ends and the last ends at 464:
// a typo in an offset or a width fails the build instead of shifting the
// recorder's settings.
constexpr bool fileDataLayoutIsContiguous()
{
    _FILEDATA r;
    std::size_t next = 0;
    bool ok = true;
    visitFileDataFields(r, [&](const char *, std::size_t offset, auto &field) {
        ok = ok && offset == next;
        next = offset + sizeof(field);
    });
    return ok && next == _FILEDATA::kSize;
}
static_assert(fileDataLayoutIsContiguous());
static_assert(2 + 2 + 63 * 4 + 8 + 2 * 4 + 3 * 16 + 4 + 2 * 16 + 32 + 9 * 4 + 9 * 4 + 4 ==
              _FILEDATA::kSize);

// The default record: all zero but the defaults the recorder ships with. It is
// not sealed: checksum and osd_plate_flag stay 0.
void fillDefaultFileData(_FILEDATA *fileData);
// The same default record; the language flag selects nothing and is kept for
// the callers that pass it.
void resetFileData(_FILEDATA *fileData, bool korean);
// Recomputes osd_plate_flag (the car number is set) and the 16-bit checksum,
// the XOR of the low halves of the 115 words at offsets 4 to 460.
void sealFileData(_FILEDATA *fileData);
// The checksum sealFileData would store, for showing whether a record matches.
std::uint16_t fileDataChecksum(const _FILEDATA &fileData);
