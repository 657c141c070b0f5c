// EXPECT_IN_OUT_ERROR for GoogleTest: a statement must raise EInOutError with a given error
// number and message, about a given file.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string_view>

#include "runtime/in_out_error.h"

// Runs Statement once and passes only when it raises EInOutError whose code, message and file name
// all equal the expected ones and whose MessageNamesFile is false; otherwise the failure names
// what was raised instead.
template <typename TStatement>
testing::AssertionResult RaisesInOutError(const char* Text, int ErrorCode, std::string_view Message,
                                          std::string_view FileName, TStatement&& Statement) {
  try {
    Statement();
  } catch (const EInOutError& Error) {
    if (Error.ErrorCode == ErrorCode && Error.what() == Message && Error.FileName == FileName &&
        !Error.MessageNamesFile)
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Text << " raised EInOutError " << Error.ErrorCode << " \"" << Error.what()
           << "\" about \"" << Error.FileName << "\"\n  expected " << ErrorCode << " \"" << Message
           << "\" about \"" << FileName << "\"";
  } catch (const std::exception& Other) {
    // An error not derived from std::exception is not caught here and leaves the test.
    return testing::AssertionFailure() << Text << " raised another error: " << Other.what();
  }
  return testing::AssertionFailure() << Text << " raised no error";
}

// A lambda capturing by reference lets the statement use the test's locals, and #Statement gives
// its source text for the failure message.
#define EXPECT_IN_OUT_ERROR(Statement, ErrorCode, Message, FileName) \
  EXPECT_TRUE(RaisesInOutError(#Statement, ErrorCode, Message, FileName, [&] { Statement; }))
