// Fuzz target for the online client's input: the bytes a master server and
// a game server send, each stream fed frame by frame into its connection's
// input buffer over loopback, once the client has logged in to the master
// and joined the game server (net_session.h). A refused frame (a type without a
// handler, or a payload below its handler's minimum) changes nothing the
// client shows; a length that cannot frame loses the connection; whatever
// is accepted keeps every table in its size.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "net_session.h"
#include "pc_chat.h"
#include "pc_net.h"
#include "pc_socket.h"

namespace {

// The minimum payload of each handled type; -1 for a type without a handler.
int MinimumOf(bool master, u8 type)
{
    if (master)
    {
        switch (type)
        {
        case 0x82:
            return 26;
        case 0x83:
        case 0x8F:
            return 0;
        case 0x85:
            return 10;
        case 0x84:
        case 0x86:
        case 0x87:
        case 0x88:
        case 0x89:
        case 0x8A:
        case 0x8B:
        case 0x8C:
        case 0x8D:
        case 0x8E:
            return 0;   // a reply, while the request waits
        default:
            return -1;   // M_REGISTERED and the ticket need their operation under way, and none is
        }
    }
    static const int kGame[16] = {0, 21, 2, 3, 3, 0, 5, 1, 0, 1, 15, 11, -1, -1, -1, 0};
    return type >= 0xC0 && type <= 0xCF ? kGame[type - 0xC0] : -1;
}

void Append(std::string &s, const void *p, size_t n)
{
    s.append((const char *)p, n);
}

// What the client shows: connections, players, world, chat, relay, list,
// account and the last reply.
std::string Snapshot()
{
    std::string s;
    s += (char)PcNetConnected();
    for (int i = 0; i < kPcNetMaxPlayers; i++)
    {
        const PcNetPlayer *p = PcNetGetPlayer(i);
        s += (char)(p != nullptr);
        if (p != nullptr)
            Append(s, p, sizeof(*p));
    }
    if (const PcNetWorld *w = PcNetWorldState())
        Append(s, w, sizeof(*w));
    s += (char)PcChatLogCount();
    for (int i = 0; i < PcChatLogCount(); i++)
    {
        const PcChatLine *line = PcChatLogLine(i);
        Append(s, line->text, sizeof(line->text));
        Append(s, line->name, sizeof(line->name));
    }
    int relay[] = {PcNetLinkActive(), PcNetLinkId(), PcNetLinkPlayers(), PcNetLinkKind(), PcNetLinkBroken(),
                   PcNetLinkConnected(), PcNetRequestResult(), PcNetOpStatus(), PcNetMasterError(),
                   PcNetServerCount()};
    Append(s, relay, sizeof(relay));
    for (int i = 0; i < PcNetServerCount(); i++)
    {
        s += PcNetServerName(i);
        s += (char)PcNetServerPlayers(i);
        s += (char)PcNetServerRegion(i);
    }
    Append(s, PcNetMyName(), 8);
    s += (char)PcNetMyTag();
    const u8 *reply = nullptr;
    int length = PcNetMasterReply(nullptr, &reply);
    Append(s, reply, (size_t)length);
    u8 g, n, f;
    s16 x, y;
    if (PcNetLastPosition(&g, &n, &x, &y, &f))
        s += "pos" + std::to_string(g) + "," + std::to_string(n) + "," + std::to_string(x) + "," +
             std::to_string(y) + "," + std::to_string(f);
    return s;
}

void Drain(PcSocket s)
{
    u8 buffer[4096];
    while (PcSocketRecv(s, buffer, sizeof(buffer)) > 0)
    {
    }
}

// Feeds one server's bytes frame by frame; the peer ends of the sockets
// stay with the caller.
void Feed(bool master, PcSocket peer, PcSocket other, const u8 *data, size_t size)
{
    size_t pos = 0;
    while (pos < size)
    {
        size_t left = size - pos;
        size_t frame = left;
        int length = left >= 2 ? data[pos] | data[pos + 1] << 8 : -1;
        if (length > 0 && (size_t)length + 2 <= left)
            frame = (size_t)length + 2;
        bool complete = length > 0 && frame == (size_t)length + 2;
        bool unframable = length == 0 || length == 0xFFFF;
        int minimum = complete ? MinimumOf(master, data[pos + 2]) : -1;
        bool refused = !complete || minimum < 0 || length - 1 < minimum;

        std::string before = Snapshot();
        FuzzRequire(PcSocketSend(peer, data + pos, frame) == (long)frame, "the local socket took less");
        PcNetPump();
        Drain(peer);
        Drain(other);
        std::string after = Snapshot();

        if (unframable && left >= 3)
        {
            if (!master)
                FuzzRequire(!PcNetConnected(), "a length that cannot frame left the game connection");
            return;   // the connection is gone
        }
        if (refused)
            FuzzRequire(before == after, "a refused frame changed what the client shows");
        FuzzRequire(PcChatLogCount() <= 8, "the chat log grew past its size");
        FuzzRequire(PcNetServerCount() <= 64, "the server list grew past its size");
        FuzzRequire(!PcNetLinkActive() || (PcNetLinkPlayers() >= 2 && PcNetLinkPlayers() <= 4 &&
                                           PcNetLinkId() < PcNetLinkPlayers()),
                    "a session of a refused shape");
        u8 bundle[kPcNetBundleSize];
        int bundles = 0;
        while (PcNetLinkRecv(bundle))
            bundles++;
        FuzzRequire(bundles <= kPcNetRingSize, "the ring held more than its size");
        pos += frame;
        if (!complete)
            return;
    }
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_net::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzInDir inDir;
    PcNetShutdown();
    PcChatClearLog();
    PcSocket master, game;
    fuzz_net::Open(true, &master, &game);
    // Byte 0: a request is waiting for its reply; byte 1: where the master's
    // bytes end and the game server's begin.
    if (data[0] & 1)
    {
        u8 request = 0;
        PcNetMasterRequest(MSG_FRIEND_LIST, &request, 1);
    }
    size_t split = 2 + (size - 2) * data[1] / 255;
    Feed(true, master, game, data + 2, split - 2);
    Feed(false, game, master, data + split, size - split);
    PcNetShutdown();
    PcSocketClose(master);
    PcSocketClose(game);
    return 0;
}
