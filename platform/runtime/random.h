// The program's one source of random integers, reseeded from the clock, scriptable by tests.
#pragma once

#include <cstdint>
#include <functional>

// One uniform draw from 0 to Range - 1; a Range of 0 or less gives 0. Every call advances the
// series by one number, whatever its Range.
std::int32_t Random(std::int32_t Range);

// Reseeds from the time of day in milliseconds: commands a millisecond or more apart get
// different series, but the same time of day on another day gives the same one.
void Randomize();

// Reseeds with a chosen value, so that a series can be repeated.
void SetRandSeed(std::uint64_t Seed);

// While a script is set, every draw is answered by it instead of the generator; the script
// receives the Range of the draw. An empty script gives the generator back.
using TRandomScript = std::function<std::int32_t(std::int32_t Range)>;
void SetRandomScript(TRandomScript Script);
