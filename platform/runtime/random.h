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

// Reseeds from the system's source of randomness: runs started in the same millisecond, which
// the clock would give one series, get different ones.
void RandomizeFromSystem();

// Reseeds with a chosen value, so that a series can be repeated. A seed's series is the same on
// every machine: the generator is a 64-bit linear congruential one with Knuth's MMIX constants,
// whose state is the seed, and each draw takes the high 32 bits of the next state.
void SetRandSeed(std::uint64_t Seed);

// While a script is set, every draw is answered by it instead of the generator; the script
// receives the Range of the draw. An empty script gives the generator back.
using TRandomScript = std::function<std::int32_t(std::int32_t Range)>;
void SetRandomScript(TRandomScript Script);
