// Fuzz target for the chat messages union room chat partners send: the
// input is this player's multiplayer id, then messages of 40 bytes, each
// after its sender's index. What must hold: a refused message (a type
// outside 1-5, a name or line with a code no keyboard types) changes neither
// the log line nor the disbanding leader's name; an accepted one gives a
// log line that ends inside its 64 bytes and holds no placeholder, prompt or
// new line (the only control code is the chat line's own separator); its
// own joined, left or disbanded message gives no line; the leader's name
// ends inside its 9 bytes.
#include <cstddef>
#include <cstring>

#include "constants/characters.h"
#include "fuzz_common.h"
#include "multiplayer/union_room_chat.h"

namespace {

constexpr size_t kMessage = 1 + UR_CHAT_MESSAGE_SIZE;

// A code no keyboard types: a placeholder, prompt, new line or control
// code (in a log line, the chat line's separator aside).
bool HasRefusedCode(const u8 *text, size_t size, bool separatorAllowed)
{
    for (size_t i = 0; i < size && text[i] != EOS; i++)
    {
        u8 c = text[i];
        if (c == EXT_CTRL_CODE_BEGIN && separatorAllowed && i + 3 < size && text[i + 1] == 0x13 && text[i + 2] == 0x2A)
        {
            i += 3;
            continue;
        }
        if (c == CHAR_DYNAMIC || (c >= CHAR_PROMPT_SCROLL && c <= CHAR_NEWLINE))
            return true;
        if ((c == CHAR_EXTRA_SYMBOL || c == CHAR_KEYPAD_ICON) && (++i >= size || text[i] == EOS))
            break;
    }
    return false;
}

// A two-byte character or icon without its second byte, which would run
// the printer past the end.
bool HasLoneFirstByte(const u8 *text, size_t size)
{
    for (size_t i = 0; i < size && text[i] != EOS; i++)
        if ((text[i] == CHAR_EXTRA_SYMBOL || text[i] == CHAR_KEYPAD_ICON) && (i + 1 >= size || text[++i] == EOS))
            return true;
    return false;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static UnionRoomChat work;
    static const u8 kJoined[] = {CHAR_DYNAMIC, 0, 0x01, EOS};
    static const u8 kLeft[] = {CHAR_DYNAMIC, 0, 0x02, EOS};
    memcpy(gText_F700JoinedChat, kJoined, sizeof(kJoined));
    memcpy(gText_F700LeftChat, kLeft, sizeof(kLeft));
    if (size == 0)
        return 0;
    memset(&work, 0, sizeof(work));
    memset(work.hostName, EOS, sizeof(work.hostName));
    work.multiplayerId = (u8)(data[0] % UR_CHAT_MAX_PLAYERS);
    sChatWork = &work;
    for (size_t at = 1; at + kMessage <= size; at += kMessage)
    {
        u8 sender = (u8)(data[at] % UR_CHAT_MAX_PLAYERS);
        const u8 *message = data + at + 1;
        u8 out[UR_CHAT_RECEIVED_SIZE];
        memset(out, 0xA5, sizeof(out));
        u8 host[UR_CHAT_RECEIVED_SIZE];
        memcpy(host, work.hostName, sizeof(host));
        int result = UnionRoomChat_FormatReceivedMessage(out, message, sender);
        if (result < 0)
        {
            FuzzRequire(message[0] < CHAT_MESSAGE_CHAT || message[0] > CHAT_MESSAGE_DISBAND ||
                            HasRefusedCode(message + 1, UR_CHAT_NAME_SIZE, false) ||
                            (message[0] == CHAT_MESSAGE_CHAT && HasRefusedCode(message + 9, UR_CHAT_ENTRY_SIZE, false)),
                        "a message a keyboard could type was refused");
            for (u8 b : out)
                FuzzRequire(b == 0xA5, "a refused message wrote a log line");
            FuzzRequire(memcmp(host, work.hostName, sizeof(host)) == 0, "a refused message named the leader");
            continue;
        }
        FuzzRequire(message[0] >= CHAT_MESSAGE_CHAT && message[0] <= CHAT_MESSAGE_DISBAND,
                    "a message of no known type was taken");
        bool own = sender == work.multiplayerId;
        bool wantLine = message[0] == CHAT_MESSAGE_CHAT ||
                        (message[0] != CHAT_MESSAGE_DROP && !own);
        FuzzRequire((result != 0) == wantLine, "a log line given or left out wrongly");
        if (result != 0)
        {
            FuzzRequire(memchr(out, EOS, sizeof(out)) != nullptr, "a log line runs past its 64 bytes");
            FuzzRequire(!HasRefusedCode(out, sizeof(out), message[0] == CHAT_MESSAGE_CHAT),
                        "a log line holds a code the printer would act on");
            FuzzRequire(!HasLoneFirstByte(out, sizeof(out)), "a log line ends inside a two-byte character");
        }
        FuzzRequire(memchr(work.hostName, EOS, UR_CHAT_NAME_SIZE + 1) != nullptr,
                    "the leader's name runs past its field");
    }
    sChatWork = nullptr;
    return 0;
}
