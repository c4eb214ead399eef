// Running a test's frames until something holds.
#pragma once

namespace orvane_test {

// Runs frame() until pred() holds, at most limit times: how many frames ran
// before it held (limit when it held only after the last), or -1 when it
// never did.
template <typename Pred, typename Frame>
inline int RunFramesUntil(Pred pred, Frame frame, int limit)
{
    for (int n = 0; n < limit; n++)
    {
        if (pred())
            return n;
        frame();
    }
    return pred() ? limit : -1;
}

}   // namespace orvane_test
