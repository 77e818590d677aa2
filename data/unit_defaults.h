#pragma once

// The unit labels the program shows when the settings leave one blank: the labels
// of a first start, taken again by start-up and by the defaults window for a label
// found blank, so that both show the same.
namespace data {

struct UnitDefaults {
    static constexpr const char* length = "mts.";
    static constexpr const char* depth = "mts.";
    static constexpr const char* distance = "kms.";
    static constexpr const char* speed = "km/h";
    static constexpr const char* temperature = "°C";
    static constexpr const char* pressure = "mm/Hg";
    static constexpr const char* volume = "lts";
};

// Every blank unit label of the settings record in the INICIAL buffer takes its
// default; nothing is written.
void putUnitDefaults();

} // namespace data
