#include "examples/example_season.h"

namespace {

// Made-up drivers and teams of the example season.
const char* const drivers[] = {"K. Varga", "L. Okafor", "M. Lindqvist", "T. Brandt",
                               "S. Moreau", "P. Nakamura", "R. Castellano", "E. Whitcombe"};
const char* const teams[] = {"Arrowfield", "Kestrel GP", "Northlight", "Blue Heron"};

// Average lap speed per circuit in tenths of the unit per hour (kind Q).
const uint32_t q_speeds[circuit_count] = {1012, 1248, 1307, 912, 1254, 1301, 1238, 1431,
                                          1488, 1126, 1520, 1582, 1279, 1233, 1378, 1110};

}  // namespace

example_season make_example() {
    static const int32_t lengths[circuit_count] = {2280, 2688, 3132, 2068, 2753, 2748, 2654, 3203,
                                                   4228, 2466, 4314, 3605, 2703, 2950, 3642, 2349};
    example_season s;
    for (int c = 0; c < circuit_count; ++c) {
        for (int k = 0; k < 2; ++k) {
            // The race lap (kind R) is about three per cent slower.
            uint32_t speed = k == 0 ? q_speeds[c] : q_speeds[c] * 97 / 100;
            uint32_t time = static_cast<uint32_t>(lengths[c]) * 36000u / speed;
            s.records.laps[c][k] = {drivers[(c * 3 + k * 5) % 8], teams[(c + k) % 4], time,
                                    static_cast<uint16_t>(6250 + c * 14 + k)};
        }
        // Faster circuits run less wing and longer gears; Q sets are softer.
        int wing = 20 - static_cast<int>(q_speeds[c] - 900) / 50;
        int top = 40 + static_cast<int>(q_speeds[c] - 900) / 30;
        for (int k = 0; k < 2; ++k) {
            s.setups.setups[c][k] = make_setup(wing + 1, wing - k, top - 24, top - 18, top - 13,
                                               top - 8, top - 4, top, k == 0 ? 0 : 2, (c % 5) - 2);
        }
    }
    // No race lap saved at Adelaide yet.
    s.records.laps[15][1] = {};
    s.setups.header[0] = 0x10;
    s.setups.header[1] = 0x00;
    s.monaco = make_setup(24, 22, 14, 20, 26, 31, 36, 40, 1, -4);
    return s;
}
