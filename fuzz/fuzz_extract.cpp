#include "telemetry/ORVBlackBoxData.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string g_path; // one file per process, rewritten for every input

bool writeInput(const std::uint8_t *data, std::size_t size)
{
    std::FILE *f = std::fopen(g_path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// What any walk must leave: one raw record per sample, at most one GPS record
// per sample, and no more entries than the bytes could hold (a sample takes
// 28 bytes, a parsed line at least 3).
void checkStore(const ORVBlackBoxData &store, std::size_t size)
{
    const auto samples = static_cast<std::size_t>(store.m_GSensors().size());
    if (static_cast<std::size_t>(store.m_vGSensorData().size()) != samples ||
        static_cast<std::size_t>(store.m_vGpsData().size()) > samples || samples > size / 28 ||
        static_cast<std::size_t>(store.m_NMEAs().size()) > size / 3)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // One log line per input would drown the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("orv.telemetry.info=false"));
    char name[] = "/tmp/fuzz_extract-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        std::abort();
    close(fd);
    g_path = name;
    std::atexit([] { std::remove(g_path.c_str()); });
    return 0;
}

// Any bytes as a recording: walked in memory by a store that keeps being
// reused, and through a real file by a second store, which must agree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static ORVBlackBoxData inMemory;
    static ORVBlackBoxData fromFile;
    const bool memoryResult = inMemory.ExtractStreamInformationFromBytes({data, size});
    checkStore(inMemory, size);

    if (!writeInput(data, size))
        std::abort();
    const bool fileResult = fromFile.ExtractStreamInformation(g_path.c_str());
    if (fileResult != memoryResult ||
        fromFile.m_GSensors().size() != inMemory.m_GSensors().size() ||
        fromFile.m_vGpsData().size() != inMemory.m_vGpsData().size() ||
        fromFile.m_NMEAs().size() != inMemory.m_NMEAs().size())
        __builtin_trap();
    return 0;
}
