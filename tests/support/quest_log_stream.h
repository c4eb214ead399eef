// A stream assembler for the quest log's tests: writes u16 words into the
// script of a scene of gSaveBlock1Ptr, and helpers that read them back.
#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

#include "script/quest_log.h"
#include "system/save_blocks.h"

namespace orvane_test {

// Puts the log's playback in a state: the action state, the current
// scene's start type, whether its playback is ending, and no recorded
// actions left to run.
inline void SetQuestLogPlayback(u8 playbackState, u8 startType = 0, bool ending = false)
{
    gQuestLogPlaybackState = playbackState;
    sMaxActionsInScene = 0;
    gSaveBlock1Ptr->questLog[sCurrentSceneNum & 3].startType = startType;
    sPlaybackControl.endMode = ending ? 2 : 0;
}

class QuestLogStream
{
public:
    explicit QuestLogStream(u8 sceneNum, u8 startType = 1) : scene_(&gSaveBlock1Ptr->questLog[sceneNum])
    {
        std::memset(scene_->script, 0, sizeof(scene_->script));
        scene_->startType = startType;
    }
    QuestLogStream &Words(std::initializer_list<u16> words)
    {
        for (u16 w : words)
            if (at_ < 128)
                scene_->script[at_++] = w;
        return *this;
    }
    QuestLogStream &Bytes(std::initializer_list<u8> bytes)
    {
        u8 *p = reinterpret_cast<u8 *>(scene_->script) + 2 * at_;
        u32 n = 0;
        for (u8 b : bytes)
            if (2 * at_ + n < sizeof(scene_->script))
                p[n++] = b;
        at_ += (u16)((n + 1) / 2);
        return *this;
    }
    u16 *Cursor() { return &scene_->script[at_]; }
    u16 Size() const { return at_; }

private:
    QuestLogScene *scene_;
    u16 at_ = 0;
};

// The first `n` words of a scene's stream.
inline std::vector<u16> StreamWords(u8 sceneNum, u16 n)
{
    const u16 *s = gSaveBlock1Ptr->questLog[sceneNum].script;
    return std::vector<u16>(s, s + n);
}

}   // namespace orvane_test
