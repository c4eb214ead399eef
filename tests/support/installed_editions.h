// Editions installed beside the program, as a player installs them: the
// current test runs again in a child process whose program file is a link
// to this test program in a folder of its own, holding "games/<id>.so" and
// "<id>.crtr" for each edition given.
//
//   if (!orvane_test::RunBesideEditions({"osprey"}))
//       return;   // the parent: the child ran the test and passed
//   ... the test, in the child ...
#pragma once
#include <string>
#include <vector>

namespace orvane_test {

// In the child: true at once (the test goes on). In the parent: runs the
// child, checks that it passed, and answers false.
bool RunBesideEditions(const std::vector<std::string> &ids);

}   // namespace orvane_test
