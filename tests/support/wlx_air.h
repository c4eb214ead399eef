// A stand-in wireless adapter behind gWlxAdapter, and up to four partner
// games on the air, each running the adapter library in its own work buffer.
#pragma once
#include <vector>

#include "link/libwlx_sio32id.h"
#include "link/libwlx_wlx.h"

namespace orvane_test {

constexpr int kWlxStations = 5;   // this game (0) and four partners

// One game with its adapter: the library's work buffer and the pointers the
// library keeps while another game's library runs, and what its adapter
// knows of the air.
struct WlxAirStation
{
    alignas(8) u8 buffer[WLX_API_BUFFER_SIZE];
    bool inUse;
    // The library's globals while another station runs.
    WlxLinkStatus *linkStatus;
    WlxStatic *wlxStatic;
    WlxFixed *fixed;
    WlxSlotStatusNI *ni[4];
    WlxSlotStatusUNI *uni[4];
    STWIStatus *stwi;
    // The adapter.
    u16 adapterId;
    u16 serial;   // as configured, with the boot-over-link flag in bit 15
    u8 gname[13];
    u8 uname[8];
    bool searchingChildren;
    bool searchingParents;
    u16 connectTarget;
    int parent;          // the parent's station, -1 none
    u8 mySlot;           // this child's slot at its parent
    int children[4];     // the parent's children by slot, -1 none
    u8 signal;           // how strongly the others hear this station
    u8 statusByte;       // the system status byte
    u8 recoveryStatus;   // the answer to a recovery poll
    u16 disconnectResult;
    bool clockHeld;   // the adapter holds the clock until the next frame step
    u8 inbox[4][32];    // a parent's received sub-frame bytes by slot
    u8 inboxLen[4];
    u8 childInbox[116];   // a child's received frame: size word, then bytes
    bool childInboxFull;
    // Test controls: no answer at all (the timeout timer runs), answers only
    // when the game waits, the next error, and a verbatim next reply.
    bool mute;
    bool answerOnPoll;
    bool pending;
    u16 nextError;
    bool overrideNext;
    u8 overrideCommand;
    WlxPacket overrideReply;
};

// A partner's beacon heard while searching for parents, authored directly.
struct WlxBeacon
{
    u16 id;
    u8 slot;
    u16 serial;
    u8 gname[13];
    u8 uname[8];
    bool badCheck;
};

// A command as the adapter received it.
struct WlxSeenCommand
{
    int station;
    u8 command;
    u8 words;
    u32 payload[28];
};

// A callback's call: the station whose library ran it, command and result.
struct WlxReported
{
    int station;
    u16 command;
    u16 result;
    bool operator==(const WlxReported &) const = default;
};

struct WlxAir
{
    WlxAirStation stations[kWlxStations];
    int current;
    u16 identity;
    WlxBeacon beacons[4];
    int beaconCount;
    std::vector<WlxSeenCommand> seen;
    std::vector<WlxReported> reported;   // every request callback
    std::vector<WlxReported> slaveCalls;   // every slave callback (result 0)
};

extern WlxAir gWlxAir;

// Clears the air and the emulated I/O, installs the stand-in adapter, turns
// interrupts on, authors the header layout and start values, and starts this
// game's library (station 0) with its request and slave callbacks recorded.
void WlxAirReset(void);
// Takes the stand-in adapter out again (the product's state: none).
void WlxAirRemove(void);
// Ends the link a case made over the air: the adapter out, and the link
// manager, the wireless layer and the communication type as the boot leaves
// them, so that no later case meets its lost adapter or a pending error.
void WlxAirEndLink(void);
// Starts a partner game's library in station n (1-4).
void WlxAirAddStation(int n);
// Makes station n's library the running one.
void WlxAirUse(int n);
// Links a child station to a parent station through the real requests:
// configuration, child search, parent search, connect, four child polls.
bool WlxAirLink(int parentStation, int childStation);
// One frame for every station in use: each sends, then each receives, then
// the frame step gives back the clock.
void WlxAirExchange(int frames, bool clockChange = false);
// The frame step: stations whose adapter holds the clock get it back with
// the adapter's command 0x28 to their slave callback.
void WlxAirStep(void);
// The adapter of station n reports a reset (0xFF) to the master callback.
void WlxAirAdapterReset(int n);
// The adapter of station n reports lost slots (command 0x29) to its slave
// callback; the reply holds the slots and the reason.
void WlxAirReportLoss(int n, u8 slots, u8 reason);
// The number of commands station n sent with this code.
int WlxAirCount(int n, u8 command);

}   // namespace orvane_test
