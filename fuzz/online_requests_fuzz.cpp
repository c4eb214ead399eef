// Fuzz target for the master server's replies to the random trade and the
// mailbox: byte 0 picks the request (bit 0: the mailbox), whether the
// record in the reply gets a sound checksum (bit 1), whether every box is
// full (bit 2) and the party size (bits 3-5); byte 1 is the offered party
// slot; byte 2 the frame (0: a reply, 1: an error, else the rest is the
// master's raw stream); the rest is its payload. What must hold: a refused
// reply changes nothing (party, boxes and flash untouched); a traded or
// mailed creature that is accepted is exactly the reply's record, a sound
// one (its moves refilled in a box), placed in one slot, and the game is
// saved; a creature the server keeps leaves the party and the game is saved.
#include <cstring>
#include <string>
#include <vector>

#include "critter/critter.h"
#include "fuzz_common.h"
#include "gfx/task.h"
#include "net_session.h"
#include "online.h"
#include "party/critter_storage.h"
#include "pc_flash.h"
#include "pc_net.h"
#include "pc_save_file.h"
#include "pc_socket.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/save.h"
#include "vnt/hardware.h"

namespace {

// Stored in the result variables before a request, to tell "not set yet" from an answer. It lies
// outside the small numbers the checks accept as results.
constexpr u16 kSentinel = 0xBEEF;
constexpr size_t kRecord = sizeof(Critter);
// Small enough that the payload and its type byte fit the two-byte length of a frame.
constexpr size_t kMaxPayload = 4000;

// The two snapshots below are taken once the party and boxes are set up and before the request
// starts; the checks compare against them.
std::string sSave;
BoxCritter sBoxesBefore[TOTAL_BOXES_COUNT][IN_BOX_COUNT];
Critter sPartyBefore[PARTY_SIZE];

// The personality depends on the species (species 1 gives 0x1234 + 77 = 0x1281), so the creatures
// of a test party differ and a swapped or lost one shows up in memcmp.
Critter MakeCritter(u16 species, u8 level)
{
    Critter c;
    ZeroCritterData(&c);
    c.box.personality = 0x1234u + species * 77u;
    EncryptBoxCritter(&c.box);
    SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
    c.level = level;
    return c;
}

// Gives a record a matching checksum, computed over the decrypted data, and leaves its other
// contents as the input made them. It works on a local copy because the record starts at an odd
// offset in the payload.
void Seal(u8 *record)
{
    Critter c;
    memcpy(&c, record, sizeof(c));
    DecryptBoxCritter(&c.box);
    c.box.checksum = CalculateBoxCritterChecksum(&c.box);
    EncryptBoxCritter(&c.box);
    memcpy(record, &c, sizeof(c));
}

// Relies on the flash having been filled with 0xFF just before the request: one other byte then
// shows that the game was saved.
bool FlashWritten()
{
    for (u8 b : gPcFlash)
        if (b != 0xFF)
            return true;
    return false;
}

bool BoxEmpty(BoxCritter *b)
{
    return GetBoxCritterData3(b, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE;
}

// Throws away what the game sent, until a receive gives no more bytes.
void Drain(PcSocket s)
{
    u8 buffer[4096];
    while (PcSocketRecv(s, buffer, sizeof(buffer)) > 0)
    {
    }
}

// The length goes low byte first and counts the type byte: a payload of 300 bytes gives 301, sent
// as 0x2D 0x01.
void AppendFrame(std::vector<u8> &out, u8 type, const u8 *payload, size_t size)
{
    out.push_back((u8)(size + 1));
    out.push_back((u8)((size + 1) >> 8));
    out.push_back(type);
    out.insert(out.end(), payload, payload + size);
}

// The boxes: the first slot of box 0 taken, the others empty, or all full.
void FillBoxes(bool full)
{
    memset(gCritterStoragePtr, 0, sizeof(*gCritterStoragePtr));
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            if (full || (box == 0 && pos == 0))
            {
                Critter filler = MakeCritter(20, 5);
                *GetBoxedCritterPtr(box, pos) = filler.box;
            }
}

bool BoxesUnchanged()
{
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            if (memcmp(GetBoxedCritterPtr(box, pos), &sBoxesBefore[box][pos], sizeof(BoxCritter)) != 0)
                return false;
    return true;
}

// The one box slot that changed, from empty; nullptr when none or several did.
BoxCritter *NewBoxSlot()
{
    BoxCritter *found = nullptr;
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
        {
            BoxCritter *b = GetBoxedCritterPtr(box, pos);
            if (memcmp(b, &sBoxesBefore[box][pos], sizeof(BoxCritter)) == 0)
                continue;
            // A second changed slot, or a change to one that was occupied, ends the search with
            // nullptr, so overwriting a stored creature never passes as placing one.
            if (found != nullptr || !BoxEmpty(&sBoxesBefore[box][pos]))
                return nullptr;
            found = b;
        }
    return found;
}

// Compares the stored count, the count recomputed from the slots, and the bytes of all the slots,
// the empty ones included.
bool PartyUnchanged(int count)
{
    return gPlayerPartyCount == count && CalculatePlayerPartyCount() == count &&
           memcmp(gPlayerParty, sPartyBefore, sizeof(sPartyBefore)) == 0;
}

void CheckTrade(u16 result, const u8 *reply, int length, int count, u8 slot)
{
    // The sentinel is allowed: the request may still have no result when the frames run out, and
    // it is then checked like a refusal.
    FuzzRequire(result <= 3 || result == kSentinel, "the random trade gave an unknown result");
    switch (result)
    {
    case 1:
    {
        // The length is tested first because reply is null when length is 0. More than kRecord
        // bytes means the status byte and a whole record.
        FuzzRequire(length > (int)kRecord && reply[0] == 1, "a trade taken from a reply without a record");
        FuzzRequire(memcmp(&gPlayerParty[slot], reply + 1, kRecord) == 0, "the traded creature is not the reply's");
        FuzzRequire(IsReceivedCritterValid(&gPlayerParty[slot]), "an unsound creature was traded in");
        for (int i = 0; i < PARTY_SIZE; i++)
            if (i != slot)
                FuzzRequire(memcmp(&gPlayerParty[i], &sPartyBefore[i], kRecord) == 0, "the trade changed another slot");
        FuzzRequire(gPlayerPartyCount == count, "the trade changed the party's size");
        FuzzRequire(FlashWritten(), "a trade was not saved");
        break;
    }
    case 2:
    {
        FuzzRequire(length > (int)kRecord && reply[0] != 1, "a creature left without the server keeping it");
        FuzzRequire(CalculatePlayerPartyCount() == count - 1, "the kept creature did not leave the party");
        // j runs over the party after the removal, i over the one before. With three creatures and
        // slot 1 offered, new slots 0 and 1 must equal old slots 0 and 2.
        int j = 0;
        for (int i = 0; i < count; i++)
            if (i != slot)
                FuzzRequire(memcmp(&gPlayerParty[j++], &sPartyBefore[i], kRecord) == 0,
                            "the party lost its order or another creature");
        FuzzRequire(FlashWritten(), "the kept creature's leaving was not saved");
        break;
    }
    default:
        FuzzRequire(PartyUnchanged(count), "a refused trade changed the party");
        FuzzRequire(!FlashWritten(), "a refused trade saved the game");
        break;
    }
    // Holds for every result, since a trade only touches the party.
    FuzzRequire(BoxesUnchanged(), "the random trade changed the boxes");
}

void CheckMail(u16 result, const u8 *reply, int length, int count, bool boxesFull)
{
    // Result 4 is accepted only when neither the party nor the boxes have a free slot.
    FuzzRequire(result <= 2 || result == kSentinel || (result == 4 && boxesFull && count == PARTY_SIZE),
                "the mailbox gave an unknown result");
    if (result != 1)
    {
        FuzzRequire(PartyUnchanged(count), "a refused mail changed the party");
        FuzzRequire(BoxesUnchanged(), "a refused mail changed the boxes");
        FuzzRequire(!FlashWritten(), "a refused mail saved the game");
        return;
    }
    // The record starts at byte 3, and byte 1 must not be 0 for a creature to be there.
    FuzzRequire(length >= 103 && reply[1] != 0, "a creature taken from a reply without one");
    FuzzRequire(FlashWritten(), "a mailed creature was not saved");
    // On success this variable tells where the creature went: 0 for the party, 1 for a box.
    if (gSpecialVar_0x8005 == 0)
    {
        FuzzRequire(count < PARTY_SIZE && gPlayerPartyCount == count + 1, "the mailed creature is not in the party");
        // The new creature belongs at index count, behind the old ones, which must keep their
        // bytes.
        FuzzRequire(memcmp(gPlayerParty, sPartyBefore, kRecord * (size_t)count) == 0,
                    "the mail changed a party creature");
        FuzzRequire(memcmp(&gPlayerParty[count], reply + 3, kRecord) == 0, "the party holds another creature");
        FuzzRequire(IsReceivedCritterValid(&gPlayerParty[count]), "an unsound creature joined the party");
        FuzzRequire(BoxesUnchanged(), "a creature for the party changed the boxes");
    }
    else
    {
        FuzzRequire(gSpecialVar_0x8005 == 1, "the mailbox named an unknown place");
        // A box is right only when the party had no room, and the party must then stay as it was.
        FuzzRequire(count == PARTY_SIZE && PartyUnchanged(count), "a creature went to a box past a free party slot");
        Critter expected;
        memcpy(&expected, reply + 3, kRecord);
        BoxCritterRestorePP(&expected.box);   // a boxed creature's moves are refilled
        BoxCritter *placed = NewBoxSlot();
        FuzzRequire(placed != nullptr, "not exactly one box slot took the mailed creature");
        FuzzRequire(memcmp(placed, &expected.box, sizeof(BoxCritter)) == 0, "the box holds another creature");
    }
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sSave = FuzzPath("game.sav");
    FuzzRequire(PcSaveSetPath(sSave.c_str()) == 1, "the save path is refused");
    gSaveBlock2Ptr = &gSaveBlock2Area.block;
    gSaveBlock1Ptr = &gSaveBlock1Area.block;
    gCritterStoragePtr = &gCritterStorageArea.block;
    gFlashMemoryPresent = TRUE;
    ScriptContext_Init();
    fuzz_net::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 3)
        return 0;
    const bool mail = data[0] & 1, seal = data[0] & 2, boxesFull = data[0] & 4;
    // The remainder plus 1 keeps the party between one creature and PARTY_SIZE, never empty.
    const int count = 1 + ((data[0] >> 3) & 7) % PARTY_SIZE;
    // May point past the party's end, such as slot 7 with one creature, so offers of an absent
    // creature are tried too.
    const u8 slot = data[1] % 8;
    std::vector<u8> payload(data + 3, data + 3 + (size - 3 > kMaxPayload ? kMaxPayload : size - 3));
    // The record follows three bytes in a mailbox reply and one in a trade reply. A payload too
    // short to hold it is left unsealed.
    const size_t at = mail ? 3 : 1;
    if (seal && payload.size() >= at + kRecord)
        Seal(payload.data() + at);

    // Ends the connection and tasks of the previous input before the state they may use is
    // rebuilt.
    PcNetShutdown();
    ResetTasks();
    memset(gSaveBlock1Ptr, 0, SAVE_BLOCK1_SIZE);
    memset(gSaveBlock2Ptr, 0, SAVE_BLOCK2_SIZE);
    ZeroPlayerPartyCritters();
    for (int i = 0; i < count; i++)
        gPlayerParty[i] = MakeCritter((u16)(1 + i), (u8)(10 + i));
    gPlayerPartyCount = (u8)count;
    FillBoxes(boxesFull);
    // Must come after the party and boxes are filled and before the request, or the checks would
    // compare against the wrong state.
    memcpy(sPartyBefore, gPlayerParty, sizeof(sPartyBefore));
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            sBoxesBefore[box][pos] = *GetBoxedCritterPtr(box, pos);
    // Erased before each request, so that a save made for an earlier input does not count for this
    // one.
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    Save_ResetSaveCounters();

    PcSocket master, game;
    {
        // The inner braces end inDir's lifetime as soon as the sockets are open.
        FuzzInDir inDir;
        fuzz_net::Open(false, &master, &game);
    }

    // Variable 0x8004 carries the offered slot. The other two start at the sentinel, so a value
    // left by an earlier input is not taken for an answer.
    gSpecialVar_0x8004 = slot;
    gSpecialVar_0x8005 = kSentinel;
    gSpecialVar_Result = kSentinel;
    if (mail)
        Online_CollectMail();
    else
        Online_BlindTrade();

    std::vector<u8> stream;
    // Types 0x84 and 0x8F get a correct frame header. Any other selector sends the payload bare,
    // so its own bytes act as the header and may claim any length.
    if (data[2] == 0)
        AppendFrame(stream, 0x84, payload.data(), payload.size());
    else if (data[2] == 1)
        AppendFrame(stream, 0x8F, payload.data(), payload.size());
    else
        stream = payload;
    // An empty stream is not sent, and the master then stays silent. A partial send would test
    // another reply than the input gives, so it stops the run.
    FuzzRequire(stream.empty() || PcSocketSend(master, stream.data(), stream.size()) == (long)stream.size(),
                "the local socket took less");
    // Four frames at most, so a request that never gets its answer cannot hang the run; a result
    // ends the loop early.
    for (int frame = 0; frame < 4 && gSpecialVar_Result == kSentinel; frame++)
    {
        PcNetPump();
        Drain(master);
        RunTasks();
    }
    // One more pass, even after a result, so that what the tasks still do is seen by the checks.
    RunTasks();

    const u8 *reply = nullptr;
    u8 type = 0;
    // Without a successful operation the length is 0 and reply stays null, so the checks must look
    // at the length before they read a byte.
    const int length = PcNetOpStatus() == PC_NET_OP_OK ? PcNetMasterReply(&type, &reply) : 0;
    if (mail)
        CheckMail(gSpecialVar_Result, reply, length, count, boxesFull);
    else
        CheckTrade(gSpecialVar_Result, reply, length, count, slot);

    ResetTasks();
    PcNetShutdown();
    PcSocketClose(master);
    return 0;
}
