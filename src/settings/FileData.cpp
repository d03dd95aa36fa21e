/*
 * Converts the fixed-size _FILEDATA settings record to and from its byte image, and fills, resets
 * and seals it. Serialisation walks every field through visitFileDataFields with its offset. Each
 * scalar, or each element of a std::array, is read or written at that offset through ByteReader or
 * ByteWriter. sealFileData sets the plate flag and then the checksum, which is computed over the
 * serialised image, so sealing must be the last change before saving.
 */
#include "settings/FileData.h"

#include "common/ByteReader.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace {

// Lets readField and writeField tell fixed arrays, copied element by element, from scalar fields.
template <typename T> struct IsStdArray : std::false_type
{
};
template <typename T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type
{
};

template <typename T>
void readField(std::span<const std::uint8_t> bytes, std::size_t offset, T &field)
{
    if constexpr (IsStdArray<T>::value) {
        using E = typename T::value_type;
        // Element i sits at offset + i * sizeof(E). For example, a std::array<uint16_t, 3> at
        // offset 8 occupies offsets 8, 10 and 12.
        for (std::size_t i = 0; i < field.size(); ++i)
            field[i] = ByteReader::peekAt<E>(bytes, offset + i * sizeof(E));
    } else {
        field = ByteReader::peekAt<T>(bytes, offset);
    }
}

template <typename T>
void writeField(std::span<std::uint8_t> bytes, std::size_t offset, const T &field)
{
    if constexpr (IsStdArray<T>::value) {
        using E = typename T::value_type;
        for (std::size_t i = 0; i < field.size(); ++i)
            ByteWriter::putAt<E>(bytes, offset + i * sizeof(E), field[i]);
    } else {
        ByteWriter::putAt<T>(bytes, offset, field);
    }
}

template <std::size_t N> void setText(std::array<char, N> &field, std::string_view text)
{
    // Zeroing first leaves the unused tail of the field as zero bytes. Text of N bytes or more
    // fills the whole field.
    field.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

} // namespace

_FILEDATA _FILEDATA::fromBytes(std::span<const std::uint8_t, kSize> bytes)
{
    _FILEDATA r;
    visitFileDataFields(
        r, [&](const char *, std::size_t offset, auto &field) { readField(bytes, offset, field); });
    return r;
}

void _FILEDATA::toBytes(std::span<std::uint8_t, kSize> bytes) const
{
    visitFileDataFields(*this, [&](const char *, std::size_t offset, const auto &field) {
        writeField(bytes, offset, field);
    });
}

std::array<std::uint8_t, _FILEDATA::kSize> _FILEDATA::toBytes() const
{
    // The array is zero-initialised, so any bytes that no visited field covers stay 0.
    std::array<std::uint8_t, kSize> bytes{};
    toBytes(bytes);
    return bytes;
}

void fillDefaultFileData(_FILEDATA *fileData)
{
    _FILEDATA &d = *fileData;
    // Starting from a value-initialised record means every field not set below is zero.
    d = _FILEDATA{};
    d.cfg_ver = _FILEDATA::kDefaultVersion;
    d.disp_segment_mode = 1;
    d.sd_mem_always_ratio = 70;
    d.sd_mem_event_ratio = 10;
    d.sd_mem_motion_ratio = 20;
    d.sd_mem_always_reserved = 12100;
    d.aud_enable = 3;
    d.aud_sampling_freq = 1;
    d.aud_bitrate = 1;
    d.aud_input_vol = 3;
    d.aud_output_vol = 48;
    d.vid_enc_bitrate = 1;
    d.vid_framerate = 7680;
    d.vid_brightness = 128;
    d.vid_contrast = 128;
    d.vid_saturation = 128;
    d.vid_sharpness = 3;
    d.vid_hue = 2;
    d.gsen_x_threshold = 50;
    d.gsen_y_threshold = 45;
    d.gsen_z_threshold = 45;
    d.always_mode_timeout = 10;
    d.parkmode_x_threshold = 15;
    d.parkmode_y_threshold = 15;
    d.parkmode_z_threshold = 15;
    d.motion1080pCValue = 100;
    d.motion720pCValue = 100;
    d.motionBlock = 4095;
    d.high_temp_threshold = 97;
    d.high_temp_duration = 3600;
    d.safe_temp_threshold = 92;
    d.safe_temp_duration = 60;
    d.osd_speed_flag = 1;
    d.time_gmt = 28;
    d.auto_drive_in_mode_on = 1;
    d.auto_park_in_mode_on = 1;
    d.motion_detect_mode_on = 1;
    d.g_sensor_enable = 1;
    d.audio_mux_enable = 1;
    d.safe_temp_mode_on = 1;
    d.alarm_ontime_flag = 1;
    d.voiceEnable = 1;
    d.drivingSecurity = 1;
    d.parkingSecurity = 1;
    d.SaveDuration = 3;
    d.MemConfig = 176;
    d.BrightnessFixed = 3000;
    d.DayTime = 1;
    setText(d.wifi_ssid, "NivoT");
    setText(d.wifi_password, "73920584");
    d.always_mode_recording_time = 3;
    d.CableVoltCorr = 4;
    d.debug_mode = 1;
}

// The flag argument is ignored: both variants reset to the same defaults.
void resetFileData(_FILEDATA *fileData, bool /*korean*/)
{
    fillDefaultFileData(fileData);
}

std::uint16_t fileDataChecksum(const _FILEDATA &fileData)
{
    // The words at offset 0 (cfg_ver and the checksum itself) are not covered;
    // only the low half of each 32-bit word counts.
    const auto bytes = fileData.toBytes();
    std::uint16_t sum = 0;
    // The sum is the XOR of the 16-bit values read at offsets 4, 8, 12 and so on. For example, two
    // words read as 0x0102 and 0x0300 give 0x0202.
    for (std::size_t offset = 4; offset < _FILEDATA::kSize; offset += 4)
        sum ^= ByteReader::peekAt<std::uint16_t>(bytes, offset);
    return sum;
}

void sealFileData(_FILEDATA *fileData)
{
    // The flag is set from the plate text before the checksum is computed, so the checksum covers
    // the flag's final value.
    fileData->osd_plate_flag = fileData->szPlateNumber[0] != 0 ? 1 : 0;
    fileData->checksum = fileDataChecksum(*fileData);
}
