// File errors as the user reads them: the number a BASIC runtime gives the
// cause, a description that says what could not be done, and the file.
#include "base/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

namespace gm {
namespace {

TEST(FileError, NumbersAndDescriptionsForWritingAndReading) {
  struct Case {
    int errnoValue;
    int32_t number;
    const char* writing;
    const char* reading;
  } cases[] = {
      {ENOENT, 76, "パスが見つかりません。", "パスが見つかりません。"},
      {EACCES, 70, "書き込みできません。", "ファイルを読み込めません。"},
      {EROFS, 70, "書き込みできません。", "ファイルを読み込めません。"},
      {ENOSPC, 61, "ディスクの空き容量が不足しています。", "ディスクの空き容量が不足しています。"},
      {EEXIST, 58, "既に同名のファイルが存在しています。", "既に同名のファイルが存在しています。"},
      {EIO, 75, "パス名が無効です。", "パス名が無効です。"},
  };
  for (const Case& c : cases) {
    const std::string cause = std::string(" (/d/list.csv: ") + std::strerror(c.errnoValue) + ")";
    Error written = fileError(c.errnoValue, "/d/list.csv"), read = readError(c.errnoValue, "/d/list.csv");
    EXPECT_EQ(written.number(), c.number) << c.errnoValue;
    EXPECT_EQ(read.number(), c.number) << c.errnoValue;
    EXPECT_EQ(written.description(), c.writing + cause) << c.errnoValue;
    EXPECT_EQ(read.description(), c.reading + cause) << c.errnoValue;
  }
}

// Whatever a handler catches becomes a report: out of memory is 7, any
// other exception 51 with what it said.
TEST(CurrentFailure, EveryExceptionBecomesAnError) {
  auto failureOf = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      return currentFailure();
    }
    return Error(0, "nothing thrown");
  };
  Error memory = failureOf([] { throw std::bad_alloc(); });
  EXPECT_EQ(memory.number(), 7);
  EXPECT_EQ(memory.description(), "メモリが不足しています。");
  Error other = failureOf([] { throw std::length_error("vector::reserve"); });
  EXPECT_EQ(other.number(), 51);
  EXPECT_EQ(other.description(), "内部エラーです。 (vector::reserve)");
  Error own = failureOf([] { throw Error(1004, "Excel の言葉"); });
  EXPECT_EQ(own.number(), 1004);
  EXPECT_EQ(own.description(), "Excel の言葉");
  EXPECT_EQ(failureOf([] { throw 42; }).number(), 51);
}

}  // namespace
}  // namespace gm
