// The six runway models, one per evolve level, and the component that marks each model's scene
// object with its type. Read by PistModelChanger when it shows a model.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

enum class PistTypes : std::int32_t {
    Type1 = 0,
    Type2 = 1,
    Type3 = 2,
    Type4 = 3,
    Type5 = 4,
    Type6 = 5,
};

class PistType : public platform::Component {
public:
    PistTypes pistType = PistTypes::Type1;
};
