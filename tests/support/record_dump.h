// A readable rendering of a BIFF8 record stream, one record per token, for
// the writer's tests that assert a whole stream in one string:
//
//   BOF(0600,0010) DIMENSIONS(0,3,0,2) ROW(0,0,2) LABELSST(0,0,16,0) DBCELL(..) EOF
//
// Records this writer emits show their fields; others show their name and
// body size, e.g. FONT[30], and unknown ids as REC_1234[8].
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm::test {

std::string dumpRecords(std::string_view stream);

// The substreams of a workbook stream, each from its BOF through its EOF
// (globals first, then the sheets). Bytes after the last EOF are dropped.
std::vector<std::string_view> splitSubstreams(std::string_view stream);

}  // namespace gm::test
