// A text of at most N single-byte characters held in place, cut to N whenever it is assigned.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t N>
class TShortString {
  static_assert(N <= 255, "the length is kept in one byte");

 public:
  static constexpr std::size_t Capacity = N;

  constexpr TShortString() = default;
  constexpr TShortString(std::string_view Text) {
    Assign(Text);
  }  // NOLINT: cuts like an assignment

  constexpr void Assign(std::string_view Text) {
    Length = static_cast<std::uint8_t>(std::min(Text.size(), N));
    std::copy_n(Text.data(), Length, Chars.data());
  }

  // Appends as much of Text as still fits.
  constexpr void Append(std::string_view Text) {
    const std::size_t Room = N - Length;
    const std::size_t Taken = std::min(Text.size(), Room);
    std::copy_n(Text.data(), Taken, Chars.data() + Length);
    Length = static_cast<std::uint8_t>(Length + Taken);
  }

  // Removes the character at Index; the ones after it move up.
  constexpr void Delete(std::size_t Index) {
    if (Index >= Length) return;
    std::copy(Chars.begin() + Index + 1, Chars.begin() + Length, Chars.begin() + Index);
    --Length;
  }

  constexpr std::string_view View() const { return {Chars.data(), Length}; }
  constexpr std::size_t Size() const { return Length; }
  // The last character; an empty text has none and gives NUL. An entry may end in a NUL byte of
  // its own, which reads alike: neither is a letter or a mark the sentences look for.
  constexpr char Back() const { return Length > 0 ? Chars[Length - 1] : '\0'; }

 private:
  std::array<char, N> Chars{};
  std::uint8_t Length = 0;
};
