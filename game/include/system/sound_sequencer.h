// The sound driver's sequencer: the song byte code and its interpreter, the
// per-frame step of the players, note-on with channel allocation, and the
// volume and pitch arithmetic of tracks and channels.
#pragma once
#include "system/sound_driver.h"

enum
{
    XCMD_TABLE_SIZE = 14,
};

// Byte ranges of the song byte code.
#define SONG_WAIT_FIRST 0x80
#define SONG_CMD_FIRST 0xB1
#define SONG_STATUS_MIN 0xBD   // commands from here on become the running status
#define SONG_NOTE_FIRST 0xCF   // 0xCF ties, 0xD0-0xFF notes

extern const MPlayFunc gXcmdTable[XCMD_TABLE_SIZE];

void SoundMain(void);
void MPlayMain(MusicPlayerInfo *player);

// The reset a track gets on its first tick (or at once through sq4MPlayImmInit).
void TrackStartReset(MusicPlayerTrack *track);

void ply_note(u32 index, MusicPlayerInfo *player, MusicPlayerTrack *track);
void TrkVolPitSet(MusicPlayerInfo *player, MusicPlayerTrack *track);
void TrackStop(MusicPlayerInfo *player, MusicPlayerTrack *track);
void RealClearChain(SoundChannel *chan);
void SoundMainBTM(void *p);
u32 MidiKeyToFreq(const WaveData *wav, u8 key, u8 fine);
u32 MidiKeyToWyxFreq(u8 channel, u8 key, u8 fine);
u32 umul3232H32(u32 a, u32 b);

// Commands of the jump table.
void ply_fine(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_goto(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_patt(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_pend(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_rept(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_memacc(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_prio(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_tempo(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_keysh(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_voice(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_vol(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_pan(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_bend(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_bendr(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_lfos(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_lfodl(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_mod(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_modt(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_tune(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_port(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xcmd(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_endtie(MusicPlayerInfo *player, MusicPlayerTrack *track);

// Extended commands.
void ply_xwave(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xtype(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xatta(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xdeca(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xsust(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xrele(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xiecv(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xiecl(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xleng(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xswee(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xwait(MusicPlayerInfo *player, MusicPlayerTrack *track);
void ply_xcmd_0D(MusicPlayerInfo *player, MusicPlayerTrack *track);
