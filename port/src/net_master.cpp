// The master server conversation: the master's address (online.ini), the
// account (online.dat, its secret in the per-user store), the one pending
// operation, the server list, requests and the join ticket.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net_internal.h"
#include "pc_clock.h"
#include "pc_file.h"
#include "pc_fnv.h"
#include "pc_paths.h"
#include "pc_random.h"
#include "pc_secret_store.h"
#include "pc_settings.h"
#include "pc_travel_io.h"

namespace pc_net {

namespace {

// Message types of the master conversation: hello opens each connection, register or login
// follows, and the pending operation's own message goes out once the login is confirmed. An
// answer's number cannot be worked out from its request's: rename is 7 and answered by 0x85, the
// ticket request is 26 and answered by 0x90. The answers 0x84 and 0x86 to 0x8E have no name here
// and go to on_reply.
enum
{
    M_HELLO = 1,
    M_REGISTER = 2,
    M_LOGIN = 3,
    M_LIST_SERVERS = 4,
    M_RENAME = 7,
    M_JOIN_TICKET = 26,

    M_REGISTERED = 0x81,
    M_LOGIN_OK = 0x82,
    M_SERVER_LIST = 0x83,
    M_RENAMED = 0x85,
    M_ERROR = 0x8F,
    M_JOIN_TICKET_OK = 0x90,
};

// The kinds of pending operation. on_login_ok uses the kind to pick what to send next, and the
// other handlers use it to decide whether a message ends the operation or is ignored.
enum
{
    OP_NONE = 0,
    OP_REGISTER = 1,
    OP_LOGIN = 2,
    OP_JOIN = 3,
    OP_RENAME = 4,
    OP_REQUEST = 5,
};

constexpr int kDefaultPort = 25565;
constexpr uint64_t kMaxFileSize = 64 * 1024;
// The list's count is one byte, so a message can announce up to 255 servers; those after the 64th
// are not kept.
constexpr int kMaxServers = 64;
// Bytes of one server in the list message: name 24, host 64, then port, players and max at 2 each,
// 24 + 64 + 6 = 94. Region and id are not in the record but in arrays after all the records.
constexpr int kServerRecord = 94;
constexpr const char kAccountFile[] = "online.dat";
constexpr const char kAccountOld[] = "online.dat.old";
constexpr const char kAddressFile[] = "online.ini";
// A failed registration is tried again after this long at the earliest.
constexpr u64 kRegisterRetryMs = 60000;
constexpr const char kAccountHeader[] = "# Kestrel PC online account. Keep this file: it is your login.";

// One entry of the server list. name and host are one byte longer than their 24 and 64 byte fields
// in the message, so a field filled to its end still has a terminating zero.
struct Server
{
    char name[25];
    char host[65];
    u16 port;
    u16 players;
    u16 max;
    u8 region;
    u32 id;
};

// The account in memory. have_account follows account_id != 0, so an id of 0 means no account. The
// secret is meaningful only while secret_known is set.
struct Account
{
    bool loaded;
    int have_account;
    u32 account_id;
    u8 secret[kPcSecretSize];
    bool secret_known;   // secret holds the account's secret
    bool secret_plain;   // it came from a plain line of an old online.dat
    u8 my_name[8];
    u16 my_tag;
};

// The state of the one pending operation and what its messages left behind. rename_to, the request
// and join_index are kept here because a login may have to complete before they can be sent.
struct MasterState
{
    int op;
    int op_status;
    int op_frames;
    int master_logged_in;
    u8 rename_to[8];
    u8 request_type;
    u8 request_data[256];
    int request_len;
    u8 reply_type;
    u8 reply_data[4096];
    int reply_len;
    int master_error;
    int join_index;
    u8 join_gender;
    u64 register_started_ms;   // when the last registration went out
    bool register_answered;    // the master answered it (an account may exist)
    bool register_made;        // the master confirmed the account it made
    bool register_failed;      // it failed after the master answered
    bool register_said;        // the wait for the next one was reported
    u32 no_secret_said;        // the account whose missing secret was reported
    Server servers[kMaxServers];
    int server_count;
};

Account sAccount;
MasterState sMaster;

// --- The master's address ---

struct Address
{
    char host[200];
    int port;
};

// "host" or "host:port", split at the last colon.
void split_address(const char *text, Address *out)
{
    const char *colon = strrchr(text, ':');
    out->port = kDefaultPort;
    if (colon == nullptr)
    {
        snprintf(out->host, sizeof(out->host), "%s", text);
        return;
    }
    snprintf(out->host, sizeof(out->host), "%.*s", (int)(colon - text), text);
    out->port = atoi(colon + 1);
}

// online.ini's last " master = word" line, else the settings' default.
void master_address(Address *out)
{
    char word[200] = "";
    uint64_t size = 0;
    int error = 0;
    FILE *file = PcOpenRead(kAddressFile, &size, &error);
    if (file != nullptr && size > kMaxFileSize)
    {
        fprintf(stderr, "%s is larger than %u bytes; it is ignored.\n", kAddressFile, (unsigned)kMaxFileSize);
        fclose(file);
        file = nullptr;
    }
    if (file != nullptr)
    {
        char line[512];
        while (fgets(line, sizeof(line), file) != nullptr)
        {
            char found[200];
            // The width 199 leaves room for the terminator in found[200]. The word ends at the
            // first white space, and each match replaces the one before, which makes the last line
            // win.
            if (sscanf(line, " master = %199s", found) == 1)
                snprintf(word, sizeof(word), "%s", found);
        }
        fclose(file);
    }
    if (word[0] == 0)
        snprintf(word, sizeof(word), "%s", gPcSettings.online_master);
    split_address(word, out);
}

// The store name of the account's secret: the master's address (characters
// outside a safe set written as %XX, a long one cut and hashed) and the id.
std::string store_name(const Address &address, u32 id)
{
    char full[256];
    snprintf(full, sizeof(full), "%s:%d", address.host, address.port);
    std::string name;
    for (const char *p = full; *p != 0; p++)
    {
        unsigned char c = (unsigned char)*p;
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || (c == '.' && p != full);
        char part[4];
        snprintf(part, sizeof(part), keep ? "%c" : "%%%02X", c);
        name += part;
    }
    // A cut name has 100 + 1 + 16 = 117 characters before the id. The hash covers the whole
    // unescaped address, so long addresses that share their first 100 characters still differ, and
    // the "+" cannot occur in an uncut name, where it would be written %2B.
    if (name.size() > 120)
    {
        char hash[24];
        snprintf(hash, sizeof(hash), "+%016llx", (unsigned long long)PcFnv1a64(full, strlen(full)));
        name = name.substr(0, 100) + hash;
    }
    char suffix[16];
    snprintf(suffix, sizeof(suffix), "-%u", (unsigned)id);
    return name + suffix;
}

// --- The account file ---

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Up to max bytes from consecutive two-digit groups; the count read.
int read_hex(const char *text, u8 *out, int max)
{
    int n = 0;
    while (n < max)
    {
        int hi = hex_digit(text[2 * n]);
        int lo = hi < 0 ? -1 : hex_digit(text[2 * n + 1]);
        if (lo < 0)
            break;
        out[n++] = (u8)(hi << 4 | lo);
    }
    return n;
}

void save_credentials(void);

// Reads online.dat once; later calls return at once, even when the first found no file or could
// not read it. A missing file is the normal state before the first registration and is not
// reported.
void load_credentials(void)
{
    if (sAccount.loaded)
        return;
    sAccount.loaded = true;
    uint64_t size = 0;
    int error = 0;
    FILE *file = PcOpenRead(kAccountFile, &size, &error);
    if (file == nullptr)
    {
        if (error != ENOENT)
            fprintf(stderr, "Could not read %s: %s.\n", kAccountFile, PcFileErrorText(error));
        return;
    }
    if (size > kMaxFileSize)
    {
        fprintf(stderr, "%s is larger than %u bytes; it is ignored.\n", kAccountFile, (unsigned)kMaxFileSize);
        fclose(file);
        return;
    }
    char line[256];
    int secretBytes = 0;
    while (fgets(line, sizeof(line), file) != nullptr)
    {
        unsigned value;
        if (strncmp(line, "secret = ", 9) == 0)
            secretBytes = read_hex(line + 9, sAccount.secret, (int)kPcSecretSize);
        else if (strncmp(line, "name = ", 7) == 0)
            read_hex(line + 7, sAccount.my_name, 8);
        else if (sscanf(line, "id = %u", &value) == 1)
            sAccount.account_id = value;
        else if (sscanf(line, "tag = %u", &value) == 1)
            sAccount.my_tag = (u16)value;
    }
    // The buffer may still hold the secret's line, so it is cleared before the function goes on.
    memset(line, 0, sizeof(line));
    fclose(file);
    sAccount.have_account = sAccount.account_id != 0;
    if (secretBytes > 0)
    {
        // An old file's plain secret moves into the store, and the file is
        // written again without it at once.
        sAccount.secret_known = true;
        sAccount.secret_plain = true;
        // The store name contains the account id, so a secret without an id cannot be moved to the
        // store.
        if (sAccount.have_account)
            save_credentials();
    }
}

// The account's secret for the current master: the one in memory, else the
// store's.
bool secret_ready(const Address &address)
{
    if (sAccount.secret_known)
        return true;
    if (!sAccount.have_account)
        return false;
    std::string name = store_name(address, sAccount.account_id);
    PcSecretStatus status = PcSecretLoad(name.c_str(), sAccount.secret);
    sAccount.secret_known = status == PC_SECRET_FOUND;
    // Only a definite absence is reported, and once per account id. The initial 0 in
    // no_secret_said matches no real account, because have_account implies a nonzero id.
    if (status == PC_SECRET_ABSENT && sMaster.no_secret_said != sAccount.account_id)
    {
        sMaster.no_secret_said = sAccount.account_id;
        char folder[512] = "the account store";
        PcSecretFolder(folder, sizeof(folder));
        fprintf(stderr,
                "No secret of online account %u for the master %s:%d is kept in %s; register a new account, or "
                "set online_master back to the master the account was made on.\n",
                (unsigned)sAccount.account_id, address.host, address.port, folder);
    }
    return sAccount.secret_known;
}

// The secret goes to the store first and online.dat is written second, without it. That order
// matters when the secret came from an old file: overwriting the file before the store holds the
// secret would destroy the only lasting copy.
void save_credentials(void)
{
    Address address;
    master_address(&address);
    // Stays true when there is nothing to store, so the file is still written in that case.
    bool stored = true;
    std::string why;
    if (sAccount.secret_known && sAccount.have_account)
        stored = PcSecretSave(store_name(address, sAccount.account_id).c_str(), sAccount.secret,
                              sAccount.secret_plain ? &why : nullptr);
    char text[512];
    int n = snprintf(text, sizeof(text), "%s\nid = %u\ntag = %u\nname = ", kAccountHeader,
                     (unsigned)sAccount.account_id, (unsigned)sAccount.my_tag);
    for (int i = 0; i < 8; i++)
        n += snprintf(text + n, sizeof(text) - (size_t)n, "%02x", sAccount.my_name[i]);
    n += snprintf(text + n, sizeof(text) - (size_t)n, "\n");
    // A plain secret stays in the old file until the store holds it; the
    // file is closed to others meanwhile.
    if (sAccount.secret_plain && !stored)
    {
        char path[4096];
        if (!PcResolveFilePath(kAccountFile, path, sizeof(path)))
            snprintf(path, sizeof(path), "%s", kAccountFile);
        bool narrowed = PcRestrictToUser(kAccountFile);
        fprintf(stderr, "The online account secret stays in plain text in %s (%s): %s.\n", path,
                narrowed ? "now readable only by you" : "which could not be closed to others", why.c_str());
        return;
    }
    if (!PcWriteFileAtomicMode(kAccountFile, text, (size_t)n, 0600))
    {
        fprintf(stderr, "Could not write %s: %s; the online account is kept for this run only.\n", kAccountFile,
                strerror(errno));
        return;
    }
    // Cleared only after the new file is in place; after a failed write the old file may still
    // contain the secret.
    sAccount.secret_plain = false;
}

// --- Sending ---

bool open_master(void)
{
    Address address;
    master_address(&address);
    // A login belongs to one connection, so the flag is cleared before the new one is tried,
    // whether or not it can be started.
    sMaster.master_logged_in = 0;
    if (!conn_open(&master, address.host, address.port))
        return false;
    u8 version[2];
    put16(version, 1);
    conn_send(&master, M_HELLO, version, 2);
    return true;
}

// The payload is the id, low byte first, then the secret: id 258 starts it with 02 01 00 00. The
// local copy of the secret is cleared once the frame is handed over.
void send_login(void)
{
    u8 payload[4 + kPcSecretSize];
    put32(payload, sAccount.account_id);
    memcpy(payload + 4, sAccount.secret, kPcSecretSize);
    conn_send(&master, M_LOGIN, payload, sizeof(payload));
    memset(payload, 0, sizeof(payload));
}

// The master knows the server by the id from the list, not by its position, so join_index must
// still refer to the list the player chose from.
void request_ticket(void)
{
    u8 payload[4];
    put32(payload, sMaster.servers[sMaster.join_index].id);
    conn_send(&master, M_JOIN_TICKET, payload, 4);
}

void send_request(void)
{
    conn_send(&master, sMaster.request_type, sMaster.request_data, sMaster.request_len);
}

// Runs before the first step that can fail, because finish_op must overwrite the pending status;
// called afterwards, it would turn an immediate failure back into pending.
void start(int op)
{
    sMaster.op = op;
    sMaster.op_status = PC_NET_OP_PENDING;
    sMaster.op_frames = 0;
}

// Opens a fresh master connection and logs in; false when there is no
// account (or secret) or the connection cannot be started.
bool fresh_login(void)
{
    load_credentials();
    Address address;
    master_address(&address);
    if (!sAccount.have_account || !secret_ready(address) || !open_master())
        return false;
    send_login();
    return true;
}

// Both checks are needed: the flag is a memory of an earlier answer, and the connection may have
// closed since.
bool logged_in(void)
{
    return sMaster.master_logged_in && conn_is_open(&master);
}

// --- Handlers ---

void on_registered(const u8 *p, int n)
{
    if (!payload_ok(&master, M_REGISTERED, n, 6) || sMaster.op != OP_REGISTER)
        return;
    sMaster.register_answered = true;
    sMaster.register_made = true;
    sAccount.account_id = get32(p);
    sAccount.my_tag = get16(p + 4);
    sAccount.have_account = sAccount.account_id != 0;
    // Saved before the login, so that an account the master has already made is not lost if the
    // connection dies now.
    save_credentials();
    send_login();
}

// Continues whatever the login was for. Register and login ask for the server list and end when it
// arrives, while join, rename and request send their own message. Name (from byte 16) and tag
// (from byte 24) are taken from the master, whose values replace those in memory.
void on_login_ok(const u8 *p, int n)
{
    if (!payload_ok(&master, M_LOGIN_OK, n, 26))
        return;
    sMaster.master_logged_in = 1;
    memcpy(sAccount.my_name, p + 16, 8);
    sAccount.my_tag = get16(p + 24);
    switch (sMaster.op)
    {
    case OP_JOIN:
        request_ticket();
        break;
    case OP_RENAME:
        conn_send(&master, M_RENAME, sMaster.rename_to, 8);
        break;
    case OP_REQUEST:
        send_request();
        break;
    default:
        conn_send(&master, M_LIST_SERVERS, nullptr, 0);
        break;
    }
}

// The message is a count byte, all records, one region byte per server, then a 4-byte id per
// server. With 2 servers the records start at 1 and 95, the regions at 189 and the ids at 191, 199
// bytes in all. An empty message clears the list.
void on_server_list(const u8 *p, int n)
{
    int count = n > 0 ? p[0] : 0;
    sMaster.server_count = 0;
    memset(sMaster.servers, 0, sizeof(sMaster.servers));
    if (count > 0)
    {
        // Both offsets use the announced count, not the 64 that are kept, because the arrays lie
        // behind all the records sent.
        int regions = 1 + count * kServerRecord;
        int ids = regions + count;
        for (int i = 0; i < count && i < kMaxServers; i++)
        {
            const u8 *r = p + 1 + i * kServerRecord;
            // A record cut off by the end of the message ends the list; the complete ones before
            // it stay.
            if (1 + (i + 1) * kServerRecord > n)
                break;
            Server &s = sMaster.servers[i];
            memcpy(s.name, r, 24);
            memcpy(s.host, r + 24, 64);
            s.port = get16(r + 88);
            s.players = get16(r + 90);
            s.max = get16(r + 92);
            // A message that ends before the regions or ids is still accepted, and the missing
            // values become 0.
            s.region = regions + i < n ? p[regions + i] : 0;
            s.id = ids + 4 * i + 4 <= n ? get32(p + ids + 4 * i) : 0;
            sMaster.server_count = i + 1;
        }
    }
    // The list is the last step of these three operations, so a caller that sees them succeed
    // already has a fresh list. A join or request has a different last message and stays pending.
    if (sMaster.op == OP_REGISTER || sMaster.op == OP_LOGIN || sMaster.op == OP_RENAME)
        finish_op(true);
}

// Stores the name the master granted, which need not be the one asked for, and asks for the list
// again; the rename ends in on_server_list.
void on_renamed(const u8 *p, int n)
{
    if (!payload_ok(&master, M_RENAMED, n, 10))
        return;
    memcpy(sAccount.my_name, p, 8);
    sAccount.my_tag = get16(p + 8);
    save_credentials();
    conn_send(&master, M_LIST_SERVERS, nullptr, 0);
}

// The master does not know the account: the file is set aside and the
// account's secret removed from the store.
void forget_account(void)
{
    if (sAccount.have_account)
    {
        Address address;
        master_address(&address);
        // The store name is built from the id, so this has to come before account_id is cleared.
        PcSecretRemove(store_name(address, sAccount.account_id).c_str());
    }
    // Any copy set aside earlier goes first, so online.dat.old holds the latest forgotten account.
    PcRemoveFile(kAccountOld);
    PcRenameFile(kAccountFile, kAccountOld);
    sAccount.account_id = 0;
    sAccount.have_account = 0;
    sAccount.secret_known = false;
    sAccount.secret_plain = false;
    memset(sAccount.secret, 0, sizeof(sAccount.secret));
}

// The first byte is the error code, 0 when the message is empty. The code is kept for the caller
// only for a request; the other operations just fail. With nothing pending the message has no
// effect.
void on_error(const u8 *p, int n)
{
    int code = n > 0 ? p[0] : 0;
    switch (sMaster.op)
    {
    case OP_REQUEST:
        sMaster.master_error = code;
        finish_op(false);
        break;
    case OP_LOGIN:
    case OP_REGISTER:
        if (sMaster.op == OP_REGISTER)
            sMaster.register_answered = true;
        // A master that does not know an account it has just made cannot
        // log it in either: it is forgotten as well.
        if (code == 2 && (sMaster.op == OP_LOGIN || sMaster.register_made))
            forget_account();
        finish_op(false);
        break;
    case OP_RENAME:
    case OP_JOIN:
        finish_op(false);
        break;
    default:
        break;
    }
}

// On success the join stays pending: the ticket only lets the game connection begin, and the game
// server's welcome, refusal or loss ends the operation.
void on_ticket(const u8 *p, int n)
{
    if (!payload_ok(&master, M_JOIN_TICKET_OK, n, 16) || sMaster.op != OP_JOIN)
        return;
    const Server &s = sMaster.servers[sMaster.join_index];
    if (!join_with(s.host, s.port, p, sMaster.join_gender))
        finish_op(false);
}

// Keeps the answer for PcNetMasterReply, cut to 4096 bytes. An empty answer is a success with
// length 0.
void on_reply(u8 type, const u8 *p, int n)
{
    if (sMaster.op != OP_REQUEST)
        return;
    sMaster.reply_type = type;
    sMaster.reply_len = n < (int)sizeof(sMaster.reply_data) ? n : (int)sizeof(sMaster.reply_data);
    memcpy(sMaster.reply_data, p, (size_t)sMaster.reply_len);
    finish_op(true);
}

}   // namespace

// Dispatches one received frame by type. Types that are neither named nor in the reply ranges are
// ignored.
void handle_master(u8 type, const u8 *payload, int length)
{
    switch (type)
    {
    case M_REGISTERED:
        on_registered(payload, length);
        break;
    case M_LOGIN_OK:
        on_login_ok(payload, length);
        break;
    case M_SERVER_LIST:
        on_server_list(payload, length);
        break;
    case M_RENAMED:
        on_renamed(payload, length);
        break;
    case M_ERROR:
        on_error(payload, length);
        break;
    case M_JOIN_TICKET_OK:
        on_ticket(payload, length);
        break;
    default:
        if (type == 0x84 || (type >= 0x86 && type <= 0x8E))
            on_reply(type, payload, length);
        break;
    }
}

// The status outlives the operation so that the caller can still poll it. Callers test op first
// where the operation may already have ended; otherwise a late event would overwrite an earlier
// result.
void finish_op(bool ok)
{
    // Only a failure after an answer delays the next registration. If the master could not be
    // reached, no account can have been confirmed, and a retry is allowed at once.
    if (sMaster.op == OP_REGISTER)
        sMaster.register_failed = !ok && sMaster.register_answered;
    sMaster.op = OP_NONE;
    sMaster.op_status = ok ? PC_NET_OP_OK : PC_NET_OP_FAILED;
    sMaster.op_frames = 0;
}

bool join_pending(void)
{
    return sMaster.op == OP_JOIN;
}

// Ends operations that depended on the master's answer. A join that already has its game
// connection goes on without the master.
void master_lost(void)
{
    sMaster.master_logged_in = 0;
    switch (sMaster.op)
    {
    case OP_REGISTER:
    case OP_LOGIN:
    case OP_RENAME:
    case OP_REQUEST:
        finish_op(false);
        break;
    case OP_JOIN:
        // Before the ticket there is no game connection to end the join.
        if (!conn_is_open(&game))
            finish_op(false);
        break;
    default:
        break;
    }
}

void game_lost(void)
{
    if (sMaster.op == OP_JOIN)
        finish_op(false);
    PcNetDisconnect();
}

// The count starts at 0 in start, so pumps 1 to 1799 return here and the 1800th fails the
// operation.
void op_tick(void)
{
    if (sMaster.op == OP_NONE || sMaster.op_status != PC_NET_OP_PENDING)
        return;
    if (++sMaster.op_frames < kOpFrameLimit)
        return;
    // Read before finish_op, which sets op to OP_NONE.
    bool joining = sMaster.op == OP_JOIN;
    fprintf(stderr, "An online operation had no answer in %d frames; it failed.\n", kOpFrameLimit);
    finish_op(false);
    conn_close(&master);
    sMaster.master_logged_in = 0;
    if (joining)
        PcNetDisconnect();
}

// The master connection is closed once the player is in a game, so the next master operation finds
// logged_in false and logs in again.
void join_welcomed(void)
{
    if (sMaster.op == OP_JOIN)
        finish_op(true);
    conn_close(&master);
    sMaster.master_logged_in = 0;
}

void join_refused(void)
{
    if (sMaster.op == OP_JOIN)
        finish_op(false);
}

// All zero means no operation, no servers and an account not yet loaded, so the next
// load_credentials reads online.dat again. It also lifts the wait after a failed registration.
void master_reset(void)
{
    memset(&sAccount, 0, sizeof(sAccount));
    memset(&sMaster, 0, sizeof(sMaster));
}

}   // namespace pc_net

using namespace pc_net;

int PcNetHasAccount(void)
{
    load_credentials();
    return sAccount.have_account;
}

// Makes a new random secret, sends it with the name and lets on_registered store the account under
// the id the master gives. The operation ends when the server list arrives after the login.
void PcNetBeginRegister(const u8 name[8])
{
    // A master that refuses what it registers would otherwise get a new
    // account on every try.
    u64 now = PcNowMs();
    // The wait runs from the start of the last registration, not from its failure: one started at
    // 10000 ms blocks others until 70000 ms. The refusal is printed once per wait, while the
    // status is set each time.
    if (sMaster.register_failed && now - sMaster.register_started_ms < kRegisterRetryMs)
    {
        if (!sMaster.register_said)
            fprintf(stderr, "The last online registration failed; the next is tried %u s after it.\n",
                    (unsigned)(kRegisterRetryMs / 1000));
        sMaster.register_said = true;
        sMaster.op = OP_NONE;
        sMaster.op_status = PC_NET_OP_FAILED;
        return;
    }
    sMaster.register_started_ms = now;
    sMaster.register_said = false;
    // Cleared before the steps that can fail below, so a failure without any answer from this
    // attempt does not start the wait.
    sMaster.register_answered = false;
    sMaster.register_made = false;
    // The account made now replaces whatever online.dat holds.
    sAccount.loaded = true;
    start(OP_REGISTER);
    memcpy(sAccount.my_name, name, 8);
    u8 payload[8 + kPcSecretSize];
    if (!PcSecureRandom(sAccount.secret, kPcSecretSize))
    {
        fprintf(stderr, "The system's random source failed; no online account was made.\n");
        finish_op(false);
        return;
    }
    sAccount.secret_known = true;
    sAccount.secret_plain = false;
    if (!open_master())
    {
        finish_op(false);
        return;
    }
    memcpy(payload, name, 8);
    memcpy(payload + 8, sAccount.secret, kPcSecretSize);
    conn_send(&master, M_REGISTER, payload, sizeof(payload));
    memset(payload, 0, sizeof(payload));
}

// Opens a new connection even when one is logged in already, and succeeds when the server list has
// arrived.
void PcNetBeginLogin(void)
{
    start(OP_LOGIN);
    if (!fresh_login())
        finish_op(false);
}

// Uses the logged-in connection if there is one; otherwise the name waits in rename_to until
// on_login_ok sends it.
void PcNetBeginRename(const u8 name[8])
{
    start(OP_RENAME);
    memcpy(sMaster.rename_to, name, 8);
    if (logged_in())
        conn_send(&master, M_RENAME, sMaster.rename_to, 8);
    else if (!fresh_login())
        finish_op(false);
}

// Data beyond 256 bytes is cut and a negative length counts as 0. The data is copied because a
// login may come first, so the caller's buffer need not outlive the call.
void PcNetMasterRequest(u8 type, const void *data, int length)
{
    if (length < 0)
        length = 0;
    if (length > (int)sizeof(sMaster.request_data))
        length = (int)sizeof(sMaster.request_data);
    sMaster.request_type = type;
    sMaster.request_len = length;
    if (length > 0)
        memcpy(sMaster.request_data, data, (size_t)length);
    sMaster.master_error = 0;
    start(OP_REQUEST);
    if (logged_in())
        send_request();
    else if (!fresh_login())
        finish_op(false);
}

// index is a position in the last list, so with an empty list each index fails here. With no login
// yet, on_login_ok asks for the ticket directly and no new list is requested that could shift the
// position.
void PcNetBeginJoin(int index, u8 gender)
{
    if (index < 0 || index >= sMaster.server_count)
    {
        sMaster.op_status = PC_NET_OP_FAILED;
        return;
    }
    PcNetDisconnect();
    sMaster.join_index = index;
    sMaster.join_gender = gender;
    start(OP_JOIN);
    set_connected_name(sMaster.servers[index].name);
    if (logged_in())
        request_ticket();
    else if (!fresh_login())
        finish_op(false);
}

int PcNetOpStatus(void)
{
    return sMaster.op_status;
}

// *data points at the one reply buffer, whose content the next reply overwrites. Either pointer
// may be null when the caller does not need the value.
int PcNetMasterReply(u8 *type, const u8 **data)
{
    if (type != nullptr)
        *type = sMaster.reply_type;
    if (data != nullptr)
        *data = sMaster.reply_data;
    return sMaster.reply_len;
}

int PcNetMasterError(void)
{
    return sMaster.master_error;
}

const u8 *PcNetMyName(void)
{
    return sAccount.my_name;
}

u16 PcNetMyTag(void)
{
    return sAccount.my_tag;
}

int PcNetServerCount(void)
{
    return sMaster.server_count;
}

// The name lies in the list itself and is cleared when the next list arrives, so a caller that
// keeps it longer needs a copy. An index out of range gives an empty string.
const char *PcNetServerName(int index)
{
    return index >= 0 && index < sMaster.server_count ? sMaster.servers[index].name : "";
}

u16 PcNetServerPlayers(int index)
{
    return index >= 0 && index < sMaster.server_count ? sMaster.servers[index].players : 0;
}

u8 PcNetServerRegion(int index)
{
    return index >= 0 && index < sMaster.server_count ? sMaster.servers[index].region : 0;
}

// One installed game of the region's group is enough. PC_NET_REGION_VARDA needs none, and any
// value other than the two named regions is checked against the home games.
int PcNetOwnsRegion(int region)
{
    if (region == PC_NET_REGION_VARDA)
        return 1;
    static const char *const kForeign[] = {"osprey", "plover", "merlin"};
    static const char *const kHome[] = {"kestrel", "linnet"};
    const char *const *ids = region == PC_NET_REGION_CORRAN ? kForeign : kHome;
    int count = region == PC_NET_REGION_CORRAN ? 3 : 2;
    for (int i = 0; i < count; i++)
        if (PcTravelGameInstalled(ids[i]))
            return 1;
    return 0;
}
