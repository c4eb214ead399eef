// A private X server for tests that need a display.
#pragma once
#include <string>

namespace orvane_test {

// Starts Xvfb (1920 x 1080, 24-bit) on a display number the server picks,
// points DISPLAY at it and asks Mesa for its software renderer
// (LIBGL_ALWAYS_SOFTWARE=1), so child processes inherit both. The server stops
// when the object goes or the test program ends; a forked child that exits
// through its exit handlers leaves it running for the test program.
class XvfbDisplay
{
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    bool ok() const { return pid_ > 0; }
    const std::string &name() const { return name_; }   // ":N"

private:
    int pid_ = -1;
    int owner_ = -1;   // the process that started the server
    std::string name_;
};

// One server for the whole test program, started on first use. Null when Xvfb
// is not installed or does not come up.
const XvfbDisplay *SharedXvfb();

}   // namespace orvane_test
