// An open file descriptor that closes itself on every way out.
#pragma once

#include <unistd.h>

#include <utility>

// Move-only: a copy would close the same descriptor twice.
class TFileDescriptor {
 public:
  TFileDescriptor() = default;
  explicit TFileDescriptor(int Value) : Value(Value) {}
  TFileDescriptor(TFileDescriptor&& Other) noexcept : Value(std::exchange(Other.Value, -1)) {}
  TFileDescriptor& operator=(TFileDescriptor&& Other) noexcept {
    if (this != &Other) {
      Close();
      Value = std::exchange(Other.Value, -1);
    }
    return *this;
  }
  ~TFileDescriptor() { Close(); }

  int Get() const { return Value; }
  bool IsOpen() const { return Value >= 0; }

 private:
  void Close() {
    if (Value >= 0) ::close(Value);
  }

  int Value = -1;
};
