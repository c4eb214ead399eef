// The sound driver: start-up and mode, songs by number, whole-player calls,
// fades, track controls and the creature-cry builder.
#include "system/sound_driver.h"

#include <cstring>

#include "pc_bytes.h"
#include "system/sound_sequencer.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"

// Sets up the sound driver and gives the game its controls over songs, players, tracks and cries.
// A song number is looked up in gSongTable for a player and a header, and MPlayStart loads that
// player's tracks for the sequencer to run. Later controls write track fields and raise change
// flags for it to pick up. SoundInfo and the players use ident as a lock: ID_NUMBER means ready,
// one more means busy, and calls that find a record not ready mostly return without effect.
// sq4SoundInit must come first. Cries are edited in gCritterCrySong, then copied to one of the cry
// players' own songs.
#define SOUNDCNT_X_START 0x8F     // master enable, all four tone channels
#define SOUNDCNT_H_START 0xA90E   // direct sound A right, B left, full mix
#define SOUNDCNT_H_STEREO 0x210E
#define SOUNDCNT_H_MONO 0x3302
#define NR50_START 0x77
#define WYX_ENVELOPE_OFF 0x08
#define WYX_RESTART 0x80
// Read by sq4SoundMode. The low byte is 0, so reverb is left as it is.
#define SOUND_MODE_START 0x94C500u   // master volume 12, 5 channels, rate 4, bias 0x40

SoundInfo gSoundInfo;
MusicPlayerInfo gMPlayInfo_BGM;
MusicPlayerInfo gMPlayInfo_SE1;
MusicPlayerInfo gMPlayInfo_SE2;
MusicPlayerInfo gMPlayInfo_SE3;
MusicPlayerTracks gMPlayTracks;
// These names are references into gMPlayTracks, so the tracks of the different players sit
// together in one object.
MusicPlayerTrack (&gMPlayTrack_BGM)[10] = gMPlayTracks.bgm;
MusicPlayerTrack (&gMPlayTrack_SE1)[3] = gMPlayTracks.se1;
MusicPlayerTrack (&gMPlayTrack_SE2)[9] = gMPlayTracks.se2;
MusicPlayerTrack (&gMPlayTrack_SE3)[1] = gMPlayTracks.se3;
MusicPlayerInfo gCritterCryMusicPlayers[NUM_CRY_MUSIC_PLAYERS];
MusicPlayerTrack (&gCritterCryTracks)[NUM_CRY_MUSIC_PLAYERS * CRY_TRACKS_PER_PLAYER] = gMPlayTracks.cry;
CritterCrySong gCritterCrySong;
CritterCrySong gCritterCrySongs[NUM_CRY_MUSIC_PLAYERS];
WyxChannel gWyxChans[MAX_WYX_CHANNELS];
u8 gMPlayMemAccArea[MEMACC_AREA_SIZE];
// The cry songs are built here from their template and played as song
// data; the memory-access area is the variable songs read and write.
PC_GAME_RECORD(gCritterCrySong);
PC_GAME_RECORD(gCritterCrySongs);
PC_GAME_VAR(gMPlayMemAccArea);

// A song's ms value is the row number here. The last column ends up in unk_B: nonzero makes a busy
// player refuse a song of lower priority, so the BGM and SE3 rows take whatever is started.
const MusicPlayer gMPlayTable[NUM_MUSIC_PLAYERS] = {
    {&gMPlayInfo_BGM, gMPlayTracks.bgm, 10, 0},
    {&gMPlayInfo_SE1, gMPlayTracks.se1, 3, 1},
    {&gMPlayInfo_SE2, gMPlayTracks.se2, 9, 1},
    {&gMPlayInfo_SE3, gMPlayTracks.se3, 1, 0},
};

PC_ASSET_DATA(Song, gSongTable, SONG_COUNT);
PC_ASSET_ADDRS(gSongTable, offsetof(Song, header), sizeof(Song));
// Capacity: one voice for every program number. Its `wav` words are
// addresses only for some voice types, so they are not declared here; the
// manifest gives those as addr lines.
PC_ASSET_DATA(ToneData, voicegroup000, VOICE_GROUP_SIZE);
// The cry song's command bytes; its priority, reverb and voice group are set
// when the driver starts.
PC_ASSET_RECORD(CritterCrySong, gCritterCrySongTemplate);
PC_ASSET_DATA(u8, gScaleTable, 180);
PC_ASSET_DATA(u32, gFreqTable, 12);
PC_ASSET_DATA(u16, gPcmSamplesPerVBlankTable, SAMPLE_RATE_COUNT);
PC_ASSET_DATA(u8, gWyxScaleTable, 132);
PC_ASSET_DATA(s16, gWyxFreqTable, 12);
PC_ASSET_DATA(u8, gNoiseTable, 60);
PC_ASSET_DATA(u8, gWyx3Vol, 16);
PC_ASSET_DATA(u8, gClockTable, 49);
PC_ASSET_DATA(s8, gDeltaEncodingTable, 16);

// Callers treat null as data that cannot be read; a length of 0 gives null as well.
const u8 *SoundDataAt(PcAddr a, u32 len)
{
    if (len == 0)
        return nullptr;
    return static_cast<const u8 *>(PcPtrAtChecked(a, len));
}

SoundInfo *SoundInfoPtr(void)
{
    return static_cast<SoundInfo *>(gPcSoundInfoPtr);
}

// The empty overloads fill the driver's hooks between SoundInit and MPlayExtender, so a call
// through one does nothing. ExtVolPit keeps its empty hook after that.
void DummyFunc(void)
{
}

void DummyFunc(u8 channel)
{
    (void)channel;
}

u32 DummyFunc(u8 channel, u8 key, u8 fine)
{
    (void)channel;
    (void)key;
    (void)fine;
    return 0;
}

void UnusedDummyFunc(void)
{
}

void MusicPlayerJumpTableCopy(void)
{
}

static bool IsReady(u32 ident)
{
    return ident == ID_NUMBER;
}

static bool IsPlayerReady(const MusicPlayerInfo *info)
{
    return info != nullptr && IsReady(info->ident);
}

// sq4SoundMode switches the driver off while holding the lock, so busy has to be accepted here
// too.
static bool IsReadyOrBusy(u32 ident)
{
    return ident == ID_NUMBER || ident == ID_NUMBER + 1;
}

// The handheld stops its two sound DMA channels (the host feeds no FIFO, so
// there is nothing to restart later).
static void StopSoundDma(void)
{
    DmaStop(1);
    DmaStop(2);
}

static MusicPlayerTrack *TracksOf(MusicPlayerInfo *info)
{
    return PcPtrAtT<MusicPlayerTrack>(info->tracks);
}

// --- Start-up and mode ---

void SoundInit(SoundInfo *soundInfo)
{
    // Zero marks the record as not ready while it is being filled; ID_NUMBER goes in as the last
    // step.
    soundInfo->ident = 0;
    StopSoundDma();
    PcIoWrite16(REG_OFFSET_SOUNDCNT_X, SOUNDCNT_X_START);
    PcIoWrite16(REG_OFFSET_SOUNDCNT_H, SOUNDCNT_H_START);
    // Keeps the low six bits and sets the top two to 01.
    gPcIo[SOUND_REG_BIAS_HIGH] = (u8)((gPcIo[SOUND_REG_BIAS_HIGH] & 0x3F) | 0x40);
    // Stored before SampleFreqSet runs, because that finds the record through this pointer.
    gPcSoundInfoPtr = soundInfo;
    memset(soundInfo, 0, sizeof(*soundInfo));
    soundInfo->maxChans = 8;
    soundInfo->masterVolume = 15;
    soundInfo->plynote = SoundFuncAddr(ply_note);
    // The explicit function type chooses among the DummyFunc overloads.
    soundInfo->WyxSound = SoundFuncAddr<void(void)>(DummyFunc);
    soundInfo->WyxOscOff = SoundFuncAddr<void(u8)>(DummyFunc);
    soundInfo->MidiKeyToWyxFreq = SoundFuncAddr<u32(u8, u8, u8)>(DummyFunc);
    soundInfo->ExtVolPit = SoundFuncAddr<void(void)>(DummyFunc);
    // The table is filled here first; MPlayExtender then replaces some of its entries.
    MPlayJumpTableCopy(gMPlayJumpTable);
    soundInfo->MPlayJumpTable = PcAddrOf(gMPlayJumpTable);
    // Selects rate index 4. ident is still 0, so the switch-on that SampleFreqSet attempts changes
    // nothing.
    SampleFreqSet(0x40000);
    soundInfo->ident = ID_NUMBER;
}

// Needs SoundInit to have run: the registers are written regardless, but the hooks and channels
// are set up only on a ready driver. wyxChans must hold MAX_WYX_CHANNELS entries and outlive the
// driver's use, as its address is kept.
void MPlayExtender(WyxChannel *wyxChans)
{
    PcIoWrite16(REG_OFFSET_SOUNDCNT_X, SOUNDCNT_X_START);
    PcIoWrite16(REG_OFFSET_SOUNDCNT_L, 0);
    gPcIo[SOUND_REG_NR12] = WYX_ENVELOPE_OFF;
    gPcIo[SOUND_REG_NR22] = WYX_ENVELOPE_OFF;
    gPcIo[SOUND_REG_NR42] = WYX_ENVELOPE_OFF;
    gPcIo[SOUND_REG_NR14] = WYX_RESTART;
    gPcIo[SOUND_REG_NR24] = WYX_RESTART;
    gPcIo[SOUND_REG_NR44] = WYX_RESTART;
    gPcIo[SOUND_REG_NR30] = 0;
    gPcIo[SOUND_REG_NR50] = NR50_START;

    SoundInfo *info = SoundInfoPtr();
    if (info == nullptr || !IsReady(info->ident))
        return;
    info->ident++;
    MPlayJumpEntry *table = PcPtrAtT<MPlayJumpEntry>(info->MPlayJumpTable);
    if (table == nullptr)
        table = gMPlayJumpTable;
    table[MPLAY_JUMP_MEMACC].cmd = ply_memacc;
    table[MPLAY_JUMP_LFOS].cmd = ply_lfos;
    table[MPLAY_JUMP_MOD].cmd = ply_mod;
    table[MPLAY_JUMP_XCMD].cmd = ply_xcmd;
    table[MPLAY_JUMP_ENDTIE].cmd = ply_endtie;
    table[MPLAY_JUMP_SAMPLE_FREQ_SET].freq = SampleFreqSet;
    table[MPLAY_JUMP_TRACK_STOP].cmd = TrackStop;
    table[MPLAY_JUMP_FADE_OUT_BODY].player = FadeOutBody;
    table[MPLAY_JUMP_TRK_VOL_PIT_SET].cmd = TrkVolPitSet;
    info->maxLines = 0;
    info->wyxChans = PcAddrOf(wyxChans);
    info->WyxSound = SoundFuncAddr(WyxSound);
    info->WyxOscOff = SoundFuncAddr(WyxOscOff);
    info->MidiKeyToWyxFreq = SoundFuncAddr(MidiKeyToWyxFreq);
    // One bit in each nibble per channel, for the two output sides: channel 3 has 0x44.
    static const u8 panMasks[MAX_WYX_CHANNELS] = {0x11, 0x22, 0x44, 0x88};
    for (u8 i = 0; i < MAX_WYX_CHANNELS; i++)
    {
        memset(&wyxChans[i], 0, sizeof(wyxChans[i]));
        // Channels are numbered from 1, the same numbers SoundClear hands to WyxOscOff.
        wyxChans[i].type = (u8)(i + 1);
        wyxChans[i].panMask = panMasks[i];
    }
    info->ident = ID_NUMBER;
}

void SampleFreqSet(u32 freq)
{
    SoundInfo *info = SoundInfoPtr();
    if (info == nullptr)
        return;
    // The rate index is in bits 16 to 19 and counts from 1, hence the minus one when reading the
    // table.
    u32 index = (freq >> 16) & 0xF;
    // A rate index outside the table leaves the rate as it was.
    if (index >= 1 && index <= SAMPLE_RATE_COUNT)
    {
        s32 samples = gPcmSamplesPerVBlankTable[index - 1];
        info->freq = (u8)index;
        info->pcmSamplesPerVBlank = samples;
        info->pcmDmaPeriod = (u8)(samples != 0 ? PCM_DMA_BUF_SIZE / samples : 0);
        // Samples per frame times 59.7275 frames a second, rounded: 224 samples give 13379.
        // divFreq is then 0x800000 divided by that, rounded: 627.
        info->pcmFreq = (samples * 597275 + 5000) / 10000;
        info->divFreq = info->pcmFreq != 0 ? (0x1000000 / info->pcmFreq + 1) >> 1 : 0;
        // The handheld's timer 0 paces its sound DMA; the host's mixer needs
        // no timer, so its reload and start are not written.
    }
    // Turns playback back on after sq4SoundMode has switched it off; a ready driver is left
    // running.
    if (!IsReady(info->ident))
        sq4SoundVSyncOn();
}

void sq4SoundVSyncOff(void)
{
    SoundInfo *info = SoundInfoPtr();
    if (info == nullptr || !IsReadyOrBusy(info->ident))
        return;
    // Adding 10 makes the record neither ready nor busy, so other calls skip it, while
    // sq4SoundVSyncOn can subtract 10 and recover the exact earlier state.
    info->ident += 10;
    StopSoundDma();
    // Clears old samples so that they are not heard when sound comes back on.
    memset(info->pcmBuffer, 0, sizeof(info->pcmBuffer));
}

void sq4SoundVSyncOn(void)
{
    SoundInfo *info = SoundInfoPtr();
    // Only a switched-off driver switches on; a record never set up stays so.
    if (info == nullptr || !IsReadyOrBusy(info->ident - 10))
        return;
    info->pcmDmaCounter = 0;
    info->ident -= 10;
}

// Each field of mode is applied only when nonzero, so a caller can change one setting and leave
// the others as they are.
void sq4SoundMode(u32 mode)
{
    SoundInfo *info = SoundInfoPtr();
    if (info == nullptr || !IsReady(info->ident))
        return;
    info->ident++;
    // Bit 7 makes a reverb of 0 expressible: 0x80 sets it to 0, while 0x00 leaves the old value.
    if (mode & 0xFF)
        info->reverb = mode & 0x7F;
    if (mode & 0xF00)
    {
        u32 chans = (mode & 0xF00) >> 8;
        info->maxChans = (u8)(chans < (u32)MAX_DIRECTSOUND_CHANNELS ? chans : (u32)MAX_DIRECTSOUND_CHANNELS);
        // A new channel limit silences what is playing, so no sound is left on a channel above the
        // limit.
        for (SoundChannel &chan : info->chans)
            chan.statusFlags = 0;
    }
    if (mode & 0xF000)
        info->masterVolume = (u8)((mode & 0xF000) >> 12);
    // For 0x94C500 the two bits are 0x100000, which shifted down by 14 gives 0x40.
    if (mode & 0xB00000)
        gPcIo[SOUND_REG_BIAS_HIGH] = (u8)((gPcIo[SOUND_REG_BIAS_HIGH] & 0x3F) | ((mode & 0x300000) >> 14));
    if (mode & 0xF0000)
    {
        // The off call moves ident from busy to busy plus 10; SampleFreqSet sees it is not ready
        // and the on call brings it back to busy.
        sq4SoundVSyncOff();
        SampleFreqSet(mode & 0xF0000);
    }
    info->ident = ID_NUMBER;
}

// Silences the channels without stopping players, so a running song can sound new notes
// afterwards.
void SoundClear(void)
{
    SoundInfo *info = SoundInfoPtr();
    if (info == nullptr || !IsReady(info->ident))
        return;
    info->ident++;
    for (SoundChannel &chan : info->chans)
        chan.statusFlags = 0;
    WyxChannel *wyx = PcPtrAtT<WyxChannel>(info->wyxChans);
    void (*off)(u8) = SoundFuncAt<void(u8)>(info->WyxOscOff);
    if (wyx != nullptr)
    {
        for (u8 i = 0; i < MAX_WYX_CHANNELS; i++)
        {
            if (off != nullptr)
                off((u8)(i + 1));
            wyx[i].statusFlags = 0;
        }
    }
    info->ident = ID_NUMBER;
}

// The order matters: MPlayExtender and sq4SoundMode need the record SoundInit prepares, and
// MPlayOpen refuses to work until the driver is ready.
void sq4SoundInit(void)
{
    SoundInit(&gSoundInfo);
    MPlayExtender(gWyxChans);
    sq4SoundMode(SOUND_MODE_START);
    for (const MusicPlayer &row : gMPlayTable)
    {
        MPlayOpen(row.info, row.track, row.unk_8);
        // Set after MPlayOpen, which clears the player record.
        row.info->unk_B = (u8)row.unk_A;
        row.info->memAccArea = PcAddrOf(gMPlayMemAccArea);
    }
    gCritterCrySong = gCritterCrySongTemplate;
    gCritterCrySong.priority = 0xFF;
    gCritterCrySong.reverb = 0;
    // Only an initial value, as SetCritterCryTone puts the chosen cry's tone in the copy that is
    // played.
    gCritterCrySong.tone = PcAddrOf(voicegroup000);
    for (u32 i = 0; i < NUM_CRY_MUSIC_PLAYERS; i++)
    {
        MusicPlayerTrack *first = &gCritterCryTracks[i * CRY_TRACKS_PER_PLAYER];
        MPlayOpen(&gCritterCryMusicPlayers[i], first, CRY_TRACKS_PER_PLAYER);
        // MPlayOpen resets track flags but not the channel link, which the free-player test reads.
        first->chan = 0;
    }
}

void sq4SoundMain(void)
{
    SoundMain();
}

// --- Players ---

void MPlayOpen(MusicPlayerInfo *info, MusicPlayerTrack *tracks, u8 count)
{
    SoundInfo *sound = SoundInfoPtr();
    if (count == 0 || sound == nullptr || !IsReady(sound->ident))
        return;
    if (count > MAX_MUSICPLAYER_TRACKS)
        count = MAX_MUSICPLAYER_TRACKS;
    sound->ident++;
    Clear64byte(info);
    info->tracks = PcAddrOf(tracks);
    info->trackCount = count;
    info->status = MPLAY_STATUS_PAUSE;
    for (u8 i = 0; i < count; i++)
        tracks[i].flags = 0;
    // The old head becomes this player's successor, so the latest opened runs first. The first
    // player opened keeps zero links and ends the chain.
    if (sound->MPlayMainHead != 0)
    {
        info->MPlayMainNext = sound->MPlayMainHead;
        info->musicPlayerNext = sound->musicPlayerHead;
    }
    sound->musicPlayerHead = PcAddrOf(info);
    sound->MPlayMainHead = SoundFuncAddr(MPlayMain);
    sound->ident = ID_NUMBER;
    info->ident = ID_NUMBER;
}

// A song header set whose first track has not started yet, or a track
// running unpaused.
static bool IsBusyWithSong(MusicPlayerInfo *info, MusicPlayerTrack *tracks)
{
    // A song just started has a zero status word until the sequencer runs, so the start flag has
    // to be checked as well.
    if (info->songHeader != 0 && tracks != nullptr && info->trackCount != 0 && (tracks[0].flags & TRACK_START))
        return true;
    return (info->status & MPLAY_STATUS_TRACKS) && !(info->status & MPLAY_STATUS_PAUSE);
}

// Loads a song into a player, or leaves the player untouched if the header is unreadable or the
// priority too low. The tracks are only flagged to start; their reset waits for the sequencer or
// sq4MPlayImmInit.
void MPlayStart(MusicPlayerInfo *info, const SongHeader *header)
{
    if (!IsPlayerReady(info))
        return;
    // A header whose bytes name no place plays nothing.
    PcAddr headerAddr = PcAddrOf(header);
    // The fixed part is read first because it holds the track count, which decides how much must
    // be readable below.
    const u8 *head = SoundDataAt(headerAddr, SONG_HEADER_SIZE(0));
    if (head == nullptr)
        return;
    MusicPlayerTrack *tracks = TracksOf(info);
    u8 ownTracks = tracks != nullptr ? info->trackCount : 0;
    // A song with more tracks than the player has loses the extra ones.
    u8 count = head[0] < ownTracks ? head[0] : ownTracks;
    const u8 *parts = SoundDataAt(headerAddr, SONG_HEADER_SIZE(count));
    if (parts == nullptr)
        return;
    u8 priority = head[2];
    u8 reverb = head[3];
    // Equal priority replaces the song: with 5 playing, a new 4 is refused and a new 5 starts.
    if (info->unk_B != 0 && IsBusyWithSong(info, tracks) && priority < info->priority)
        return;

    info->ident++;
    info->status = 0;
    info->songHeader = headerAddr;
    info->tone = PcLe32(head + 4);
    info->priority = priority;
    info->clock = 0;
    info->tempoD = TEMPO_TICK;
    info->tempoI = TEMPO_TICK;
    // 0x100 is normal speed, the factor sq4MPlayTempoControl multiplies by.
    info->tempoU = 0x100;
    info->tempoC = 0;
    info->fadeOI = 0;
    // Runs over the player's whole set of tracks, so those the new song does not use are stopped
    // as well.
    for (u8 i = 0; i < ownTracks; i++)
    {
        MusicPlayerTrack *track = &tracks[i];
        TrackStop(info, track);
        if (i < count)
        {
            track->flags = TRACK_EXISTS | TRACK_START;
            track->chan = 0;
            // The track addresses follow the fixed part, so address i lies where a header with i
            // tracks would end.
            track->cmdPtr = PcLe32(parts + SONG_HEADER_SIZE(i));
        }
        else
        {
            track->flags = 0;
        }
    }
    // Bit 7 says the song brings its own reverb; without it the current setting stays. 0xB2, for
    // example, sets 0x32.
    if (reverb & 0x80)
        sq4SoundMode(reverb);
    info->ident = ID_NUMBER;
}

// Silences the tracks but keeps the song header and the command positions, so MPlayContinue can
// pick the song up again.
void sq4MPlayStop(MusicPlayerInfo *info)
{
    if (!IsPlayerReady(info))
        return;
    info->ident++;
    info->status |= MPLAY_STATUS_PAUSE;
    MusicPlayerTrack *tracks = TracksOf(info);
    for (u8 i = 0; tracks != nullptr && i < info->trackCount; i++)
        TrackStop(info, &tracks[i]);
    info->ident = ID_NUMBER;
}

void MPlayContinue(MusicPlayerInfo *info)
{
    if (!IsPlayerReady(info))
        return;
    info->ident++;
    info->status &= ~MPLAY_STATUS_PAUSE;
    info->ident = ID_NUMBER;
}

void sq4MPlayContinue(MusicPlayerInfo *info)
{
    MPlayContinue(info);
}

void sq4MPlayAllStop(void)
{
    for (const MusicPlayer &row : gMPlayTable)
        sq4MPlayStop(row.info);
    for (MusicPlayerInfo &cry : gCritterCryMusicPlayers)
        sq4MPlayStop(&cry);
}

void sq4MPlayAllContinue(void)
{
    for (const MusicPlayer &row : gMPlayTable)
        MPlayContinue(row.info);
    for (MusicPlayerInfo &cry : gCritterCryMusicPlayers)
        MPlayContinue(&cry);
}

// --- Fades ---

static void StartFade(MusicPlayerInfo *info, u16 speed, u16 level, bool resume)
{
    if (!IsPlayerReady(info))
        return;
    info->ident++;
    info->fadeOC = speed;
    info->fadeOI = speed;
    info->fadeOV = level;
    // Cleared for fade-ins, so they also wake a paused player.
    if (resume)
        info->status &= ~MPLAY_STATUS_PAUSE;
    info->ident = ID_NUMBER;
}

void sq4MPlayFadeOut(MusicPlayerInfo *info, u16 speed)
{
    StartFade(info, speed, 64 << FADE_LEVEL_SHIFT, false);
}

void MPlayFadeOut(MusicPlayerInfo *info, u16 speed)
{
    sq4MPlayFadeOut(info, speed);
}

void sq4MPlayFadeOutTemporarily(MusicPlayerInfo *info, u16 speed)
{
    StartFade(info, speed, (64 << FADE_LEVEL_SHIFT) | FADE_TEMPORARY, false);
}

void sq4MPlayFadeIn(MusicPlayerInfo *info, u16 speed)
{
    StartFade(info, speed, (0 << FADE_LEVEL_SHIFT) | FADE_IN, true);
}

// Moves the fade by one step of 16 whenever its counter runs out. From 64 << FADE_LEVEL_SHIFT down
// to 0 takes 4 << FADE_LEVEL_SHIFT steps. Steps of 16 leave the low four bits alone, so the flag
// bits kept there last through the fade.
void FadeOutBody(MusicPlayerInfo *info)
{
    if (info->fadeOI == 0 || --info->fadeOC != 0)
        return;
    info->fadeOC = info->fadeOI;
    MusicPlayerTrack *tracks = TracksOf(info);
    u8 count = tracks != nullptr ? info->trackCount : 0;
    if (info->fadeOV & FADE_IN)
    {
        info->fadeOV += 16;
        if (info->fadeOV >= 64 << FADE_LEVEL_SHIFT)
        {
            info->fadeOV = 64 << FADE_LEVEL_SHIFT;
            // Ends the fade, yet the loop at the bottom still runs once more to give the tracks
            // full volume.
            info->fadeOI = 0;
        }
    }
    else
    {
        info->fadeOV -= 16;
        // The level is unsigned and may wrap: 1 less 16 is 0xFFF1, which reads as -15 once signed.
        if ((s16)info->fadeOV <= 0)
        {
            bool temporary = info->fadeOV & FADE_TEMPORARY;
            for (u8 i = 0; i < count; i++)
            {
                TrackStop(info, &tracks[i]);
                // A lasting fade-out drops the tracks. A temporary one keeps them, and the track
                // bits in status, so that a later fade-in has something to resume.
                if (!temporary)
                    tracks[i].flags = 0;
            }
            if (temporary)
                info->status |= MPLAY_STATUS_PAUSE;
            else
                info->status = MPLAY_STATUS_PAUSE;
            info->fadeOI = 0;
            return;
        }
    }
    for (u8 i = 0; i < count; i++)
    {
        if (tracks[i].flags & TRACK_EXISTS)
        {
            // Shifts the flag bits out, leaving a volume from 0 to 64.
            tracks[i].volX = (u8)(info->fadeOV >> FADE_LEVEL_SHIFT);
            tracks[i].flags |= TRACK_VOL_CHANGE;
        }
    }
}

// --- Songs by number ---

// The player and header of song n; false when n or its player row is
// outside its table.
static bool SongAt(u16 n, MusicPlayerInfo **player, PcAddr *header)
{
    if (n >= SONG_COUNT || gSongTable[n].ms >= NUM_MUSIC_PLAYERS)
        return false;
    *player = gMPlayTable[gSongTable[n].ms].info;
    *header = gSongTable[n].header;
    return true;
}

static void StartSong(MusicPlayerInfo *player, PcAddr header)
{
    MPlayStart(player, PcPtrAtT<const SongHeader>(header));
}

void sq4SongNumStart(u16 n)
{
    MusicPlayerInfo *player;
    PcAddr header;
    if (SongAt(n, &player, &header))
        StartSong(player, header);
}

// Leaves the song alone only if it is already running unpaused; a paused one begins again from the
// top.
void sq4SongNumStartOrChange(u16 n)
{
    MusicPlayerInfo *player;
    PcAddr header;
    if (!SongAt(n, &player, &header))
        return;
    if (player->songHeader != header || !(player->status & MPLAY_STATUS_TRACKS) ||
        (player->status & MPLAY_STATUS_PAUSE))
        StartSong(player, header);
}

void sq4SongNumStartOrContinue(u16 n)
{
    MusicPlayerInfo *player;
    PcAddr header;
    if (!SongAt(n, &player, &header))
        return;
    // Unlike sq4SongNumStartOrChange, a paused song carries on where it was.
    if (player->songHeader != header || !(player->status & MPLAY_STATUS_TRACKS))
        StartSong(player, header);
    else if (player->status & MPLAY_STATUS_PAUSE)
        MPlayContinue(player);
}

void sq4SongNumStop(u16 n)
{
    MusicPlayerInfo *player;
    PcAddr header;
    // The header test keeps a stop meant for one song from silencing another that has since taken
    // the player.
    if (SongAt(n, &player, &header) && player->songHeader == header)
        sq4MPlayStop(player);
}

void sq4SongNumContinue(u16 n)
{
    MusicPlayerInfo *player;
    PcAddr header;
    if (SongAt(n, &player, &header) && player->songHeader == header)
        MPlayContinue(player);
}

// --- Track controls ---

typedef void TrackSetter(MusicPlayerTrack *track, s32 value);

// Applies set to every existing track of the player selected by trackBits.
static void SetTracks(MusicPlayerInfo *info, u16 trackBits, TrackSetter *set, s32 value)
{
    if (!IsPlayerReady(info))
        return;
    info->ident++;
    MusicPlayerTrack *tracks = TracksOf(info);
    for (u8 i = 0; tracks != nullptr && i < info->trackCount; i++)
        if (((u32)trackBits >> i) & 1 && (tracks[i].flags & TRACK_EXISTS))
            set(&tracks[i], value);
    info->ident = ID_NUMBER;
}

static void SetVolume(MusicPlayerTrack *track, s32 volume)
{
    // 256 becomes 64, the same full level that fades use.
    track->volX = (u8)(volume >> 2);
    track->flags |= TRACK_VOL_CHANGE;
}

static void SetPitch(MusicPlayerTrack *track, s32 pitch)
{
    // pitch counts in 1/256 of a key: 0x0180 is one key and 128 up, and -128 splits into -1 key
    // plus 128, half a key down.
    track->keyShiftX = (s8)(pitch >> 8);
    track->pitX = (u8)pitch;
    track->flags |= TRACK_PIT_CHANGE;
}

static void SetPan(MusicPlayerTrack *track, s32 pan)
{
    track->panX = (s8)pan;
    // Pan has no flag of its own here and is refreshed together with the volume.
    track->flags |= TRACK_VOL_CHANGE;
}

static void SetModDepth(MusicPlayerTrack *track, s32 depth)
{
    track->mod = (u8)depth;
    // With no depth left, the last modulation offset would otherwise stay on the note.
    if (track->mod == 0)
        ClearModM(track);
}

static void SetLfoSpeed(MusicPlayerTrack *track, s32 speed)
{
    track->lfoSpeed = (u8)speed;
    if (track->lfoSpeed == 0)
        ClearModM(track);
}

void sq4MPlayTempoControl(MusicPlayerInfo *info, u16 tempo)
{
    if (!IsPlayerReady(info))
        return;
    info->ident++;
    info->tempoU = tempo;
    // tempo is a factor in 1/256: with tempoD at 150, 0x80 gives 75 and 0x200 gives 300.
    info->tempoI = (u16)((info->tempoD * tempo) >> 8);
    info->ident = ID_NUMBER;
}

void sq4MPlayVolumeControl(MusicPlayerInfo *info, u16 trackBits, u16 volume)
{
    SetTracks(info, trackBits, SetVolume, volume);
}

void sq4MPlayPitchControl(MusicPlayerInfo *info, u16 trackBits, s16 pitch)
{
    SetTracks(info, trackBits, SetPitch, pitch);
}

void sq4MPlayPanpotControl(MusicPlayerInfo *info, u16 trackBits, s8 pan)
{
    SetTracks(info, trackBits, SetPan, pan);
}

void sq4MPlayModDepthSet(MusicPlayerInfo *info, u16 trackBits, u8 depth)
{
    SetTracks(info, trackBits, SetModDepth, depth);
}

void sq4MPlayLFOSpeedSet(MusicPlayerInfo *info, u16 trackBits, u8 speed)
{
    SetTracks(info, trackBits, SetLfoSpeed, speed);
}

void sq4MPlayImmInit(MusicPlayerInfo *info)
{
    if (!IsPlayerReady(info))
        return;
    info->ident++;
    MusicPlayerTrack *tracks = TracksOf(info);
    // Picks tracks that are flagged to start but have not begun, so a song already running is not
    // reset.
    for (u8 i = 0; tracks != nullptr && i < info->trackCount; i++)
        if ((tracks[i].flags & (TRACK_EXISTS | TRACK_START)) == (TRACK_EXISTS | TRACK_START))
            TrackStartReset(&tracks[i]);
    info->ident = ID_NUMBER;
}

void ClearModM(MusicPlayerTrack *track)
{
    track->lfoSpeedC = 0;
    track->modM = 0;
    // modT 0 means the modulation bends pitch, so pitch is refreshed; other types refresh volume.
    track->flags |= track->modT == 0 ? TRACK_PIT_CHANGE : TRACK_VOL_CHANGE;
}

// --- Creature cries ---

void SetCritterCryVolume(u8 v)
{
    gCritterCrySong.volumeValue = v & 0x7F;
}

void SetCritterCryPanpot(s8 p)
{
    // Doubling and halving as a signed byte wraps the pan into -64 to 63, and 64 is added to make
    // it 0 to 127: -25 becomes 39, and 64 wraps to 0.
    gCritterCrySong.panValue = (u8)(((s8)(p << 1) >> 1) + 64);
}

void SetCritterCryPitch(s16 v)
{
    // Adding 128 puts an exact key at the middle tune of 64. 15360 gives key 60, tune 64; 15600
    // gives key 61, tune 56.
    s32 b = v + 128;
    u8 tune = (u8)((b & 0xFF) >> 1);
    gCritterCrySong.tieKeyValue = (u8)((b >> 8) & 0x7F);
    // Shifts the second track's tune by the same amount, which keeps the chorus gap.
    gCritterCrySong.tuneValue2 = (u8)((gCritterCrySong.tuneValue2 - gCritterCrySong.tuneValue + tune) & 0x7F);
    gCritterCrySong.tuneValue = tune;
}

void SetCritterCryLength(u16 v)
{
    gCritterCrySong.length = v;
}

void SetCritterCryRelease(u8 v)
{
    gCritterCrySong.releaseValue = v;
}

void SetCritterCryProgress(u32 v)
{
    gCritterCrySong.unkCmd0DParam = v;
}

void SetCritterCryChorus(s8 v)
{
    if (v != 0)
    {
        // With tune 56, a chorus of 20 gives 76, and -64 gives -8, which the mask turns into 120.
        gCritterCrySong.tuneValue2 = (u8)((v + gCritterCrySong.tuneValue) & 0x7F);
        gCritterCrySong.trackCount = 2;
    }
    else
    {
        gCritterCrySong.trackCount = 1;
    }
}

void SetCritterCryPriority(u8 v)
{
    gCritterCrySong.priority = v;
}

// A cry player whose first track has ended and lost its channel.
static bool IsCryPlayerFree(const MusicPlayerTrack *first)
{
    if (first->flags != 0)
        return false;
    const SoundChannel *chan = PcPtrAtT<const SoundChannel>(first->chan);
    // The channel may since have been given to another track, so a link counts only if the channel
    // points back.
    return chan == nullptr || chan->track != PcAddrOf(first);
}

// Starts the edited cry song with this tone and returns the player used, which IsCritterCryPlaying
// and sq4MPlayStop take.
MusicPlayerInfo *SetCritterCryTone(const ToneData *tone)
{
    u32 i;
    if (IsCryPlayerFree(&gCritterCryTracks[0]))
        i = 0;
    else if (IsCryPlayerFree(&gCritterCryTracks[CRY_TRACKS_PER_PLAYER]))
        i = 1;
    else
        i = gCritterCryMusicPlayers[0].clock < gCritterCryMusicPlayers[1].clock ? 1 : 0;

    MusicPlayerInfo *player = &gCritterCryMusicPlayers[i];
    // Forced to ready, since MPlayStart ignores a player in another state.
    player->ident = ID_NUMBER;
    // Each player has its own copy, so settings for the next cry do not change one still sounding.
    CritterCrySong *song = &gCritterCrySongs[i];
    *song = gCritterCrySong;
    song->tone = PcAddrOf(tone);
    // These addresses must point into the copy, so they are filled in after it is made.
    song->part[0] = PcAddrOf(&song->part0);
    song->part[1] = PcAddrOf(&song->part1);
    song->gotoTarget = PcAddrOf(song->cont);
    MPlayStart(player, reinterpret_cast<const SongHeader *>(song));
    return player;
}

bool32 IsCritterCryPlaying(MusicPlayerInfo *info)
{
    if (info == nullptr)
        return FALSE;
    MusicPlayerTrack *track = TracksOf(info);
    if (track == nullptr)
        return FALSE;
    const SoundChannel *chan = PcPtrAtT<const SoundChannel>(track->chan);
    // True for as long as the channel belongs to the player's first track, whatever the song's
    // commands have reached.
    return chan != nullptr && chan->track == PcAddrOf(track);
}

void SetCritterCryStereo(u32 stereo)
{
    SoundInfo *info = SoundInfoPtr();
    PcIoWrite16(REG_OFFSET_SOUNDCNT_H, stereo ? SOUNDCNT_H_STEREO : SOUNDCNT_H_MONO);
    if (info == nullptr)
        return;
    // Bit 0 of mode set means mono.
    if (stereo)
        info->mode &= (u8)~1;
    else
        info->mode |= 1;
}
