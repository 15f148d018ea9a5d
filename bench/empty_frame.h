// The engine's empty frame: the baseline the game-frame benchmarks divide by.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace bench {

inline void EmptyFrame(benchmark::State& state) {
    platform::Engine engine;
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
}

}  // namespace bench
