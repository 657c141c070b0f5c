// The random source: a 64-bit linear congruential generator, seeded from the clock by Randomize
// or from the system's randomness by RandomizeFromSystem.
#include "runtime/random.h"

#include <chrono>
#include <ctime>
#include <random>
#include <utility>

#include "runtime/local_time.h"

namespace {

std::uint64_t State = 0;
TRandomScript Script;

std::uint32_t Next() {
  // Knuth's MMIX multiplier; the high half of the state is the well-mixed part.
  State = State * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<std::uint32_t>(State >> 32);
}

}  // namespace

std::int32_t Random(std::int32_t Range) {
  if (Script) return Script(Range);
  // Even a draw that has nothing to choose from uses up its number, so a seed gives the same
  // series whatever the lists hold.
  const std::uint64_t Bits = Next();
  if (Range <= 0) return 0;
  // Multiply and shift maps 32 random bits onto 0..Range-1 without a division; the bias is
  // below Range / 2^32, far under anything a list of 1000 entries could show.
  return static_cast<std::int32_t>((Bits * static_cast<std::uint64_t>(Range)) >> 32);
}

void Randomize() {
  const auto Now = std::chrono::system_clock::now();
  const std::time_t Seconds = std::chrono::system_clock::to_time_t(Now);
  const std::tm Local = LocalTime(Seconds);
  const auto Milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(Now.time_since_epoch()).count() % 1000;
  SetRandSeed(((Local.tm_hour * 60 + Local.tm_min) * 60 + Local.tm_sec) * 1000LL + Milliseconds);
}

void RandomizeFromSystem() {
  // Made at each call, as each run makes its own: a device that started every instance alike
  // would give two calls the same seed, where a test sees it.
  std::random_device Device;
  const std::uint64_t High = Device();
  SetRandSeed(High << 32 | Device());
}

void SetRandSeed(std::uint64_t Seed) { State = Seed; }

void SetRandomScript(TRandomScript NewScript) { Script = std::move(NewScript); }
