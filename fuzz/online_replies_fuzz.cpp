// Fuzz target for the replies of the master server's friends, guild, trade
// station and market requests: the first byte picks the parser, the rest is
// the reply. Every held row lies within its table's capacity, every name
// ends within its field, and every held listing passes its checks (species
// 1 to 411; a sellable item, a quantity and a price that are not 0).
#include <cstdlib>
#include <cstring>

#include "fuzz_common.h"
#include "market.h"
#include "online_screen.h"
#include "online_social.h"
#include "tradepost.h"

// Looks for the 0xFF terminator in bytes 0 to max and stays inside the size-byte field. With size
// 8 and max 7, a terminator in the last byte still counts.
static bool NameEnds(const u8 *name, int size, int max)
{
    for (int i = 0; i <= max && i < size; i++)
        if (name[i] == 0xFF)
            return true;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;
    const u8 *reply = data + 1;
    // The reply is cut at 8192 bytes, which also keeps the cast to int in range. An input of one
    // byte gives length 0, so the parsers meet an empty reply too.
    const int length = (int)(size - 1 > 8192 ? 8192 : size - 1);
    // The parsers fill this screen through sOnline. It is static, so without the memset the counts
    // of an earlier input would still be there.
    static OnlineScreen screen;
    memset(&screen, 0, sizeof(screen));
    sOnline = &screen;
    switch (data[0] % 5)
    {
    case 0:
        ParseFriends(reply, length);
        FuzzRequire(screen.friendCount <= ONLINE_MAX_FRIENDS, "more friends than the list holds");
        // One leading byte and 39 for each friend: two friends need at least 79 bytes. An empty
        // list is exempt, since a reply of no bytes may give it.
        FuzzRequire(screen.friendCount == 0 || length >= 1 + 39 * screen.friendCount, "a friend read past the reply");
        for (int i = 0; i < screen.friendCount; i++)
        {
            FuzzRequire(NameEnds(screen.friends[i].name, 8, 7), "a friend's name does not end");
            FuzzRequire(memchr(screen.friends[i].server, 0, 25) != nullptr, "a server name does not end");
        }
        break;
    case 1:
        ParseGuild(reply, length);
        FuzzRequire(screen.memberCount <= ONLINE_MAX_MEMBERS, "more members than the list holds");
        FuzzRequire(screen.inGuild || screen.memberCount == 0, "members outside a guild");
        // Here 12 bytes come before the rows and each row takes 12, so three members need 48.
        FuzzRequire(screen.memberCount == 0 || length >= 12 + 12 * screen.memberCount, "a member read past the reply");
        // Asked only for a held guild: a field still at the zeros of the memset has no 0xFF and
        // would fail.
        if (screen.inGuild)
            FuzzRequire(NameEnds(screen.guildName, 10, 9), "the guild name does not end");
        for (int i = 0; i < screen.memberCount; i++)
            FuzzRequire(NameEnds(screen.members[i].name, 8, 7), "a member's name does not end");
        break;
    case 2:
    {
        // One row more than the capacity serves as a guard: its id stays 0xABABABAB unless the
        // parser writes beyond the table.
        TradepostListing out[TRADEPOST_MAX_LISTINGS + 1];
        memset(out, 0xAB, sizeof(out));
        const u8 count = ParseListings(reply, length, out);
        FuzzRequire(count <= TRADEPOST_MAX_LISTINGS, "more listings than the station holds");
        FuzzRequire(out[TRADEPOST_MAX_LISTINGS].id == 0xABABABABu, "a listing written past the table");
        for (int i = 0; i < count; i++)
        {
            FuzzRequire(out[i].species >= 1 && out[i].species <= 411, "a listing of a bad species");
            FuzzRequire(out[i].want >= 1 && out[i].want <= 411, "a listing wanting a bad species");
            FuzzRequire(NameEnds(out[i].name, 8, 7), "a depositor's name does not end");
        }
        break;
    }
    default:
    {
        // Remainders 3 and 4 both end up here. 4 asks for the player's own list, which carries a
        // wallet; 3 passes nullptr for it.
        const bool8 own = data[0] % 5 == 4;
        MarketListing out[MARKET_MAX_LISTINGS + 1];
        memset(out, 0xAB, sizeof(out));
        // Starts at a value other than 0, so the short-reply check below can tell a wallet set to
        // 0 from one left alone.
        u32 wallet = 0xABABABAB;
        const u8 count = MarketParse(reply, length, own, out, own ? &wallet : nullptr);
        FuzzRequire(count <= MARKET_MAX_LISTINGS, "more listings than the market holds");
        FuzzRequire(out[MARKET_MAX_LISTINGS].id == 0xABABABABu, "a listing written past the table");
        if (own && length < 5)
            FuzzRequire(wallet == 0 && count == 0, "a short own list gave a wallet or listings");
        for (int i = 0; i < count; i++)
        {
            FuzzRequire(MarketTradable(out[i].item), "a listing of an unsellable item");
            FuzzRequire(out[i].quantity != 0 && out[i].price != 0, "a listing of nothing or for nothing");
            FuzzRequire(NameEnds(out[i].name, 8, 7), "a seller's name does not end");
        }
        break;
    }
    }
    sOnline = nullptr;
    return 0;
}
