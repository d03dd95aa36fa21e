#include "telemetry/ORVNMEASentenceParser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

ORVNMEASentenceParser primed(std::initializer_list<const char *> sentences)
{
    ORVNMEASentenceParser p;
    for (const char *s : sentences)
        p.parse(s);
    return p;
}

// A refused sentence must leave the fix as it was, and the sentence flags only
// ever go from 0 to 1.
void parseChecked(ORVNMEASentenceParser &p, const char *sentence)
{
    const ORVGpsData before = p.m_Current();
    const bool handled = p.parse(sentence);
    const ORVGpsData &after = p.m_Current();
    if (!handled && !(after == before))
        __builtin_trap();
    if (after.Enable_GNGNS() < before.Enable_GNGNS() ||
        after.Enable_GNGSA() < before.Enable_GNGSA() || after.Cnt_GNGSA() > 1)
        __builtin_trap();
}

} // namespace

// Any bytes as one sentence, parsed by a fresh parser and by parsers that have
// already seen a GPS-only cycle, a combined receiver's GSA pair, and a GNS; then
// the input's lines in turn through one parser, so state builds up across them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const ORVNMEASentenceParser kPrimed[] = {
        ORVNMEASentenceParser(),
        primed({"$GPRMC,123519.000,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*00",
                "$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*00"}),
        primed({"$GNGGA,1,3723.2475,N,12658.1234,E,1,12,0.8*00", "$GNGSA,A,3,12,05,29*00"}),
        primed({"$GNGNS,1,,,,,,14,0.7*00", "$GNGSA,A,3,70,71*00"}),
    };

    const std::string sentence(reinterpret_cast<const char *>(data), size);
    for (const ORVNMEASentenceParser &start : kPrimed) {
        ORVNMEASentenceParser p = start;
        parseChecked(p, sentence.c_str());
    }

    ORVNMEASentenceParser running;
    std::string_view rest(sentence);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string line(rest.substr(0, end));
        parseChecked(running, line.c_str());
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return 0;
}
