// The game's sound cues: each names a WAV file beside the program and starts
// it playing when its event happens. One cue sounds at a time.
#pragma once

#include <string>

class Sound {
  public:
    explicit Sound(const char* fileName);
    // Starts the file and returns at once; a file that cannot be played sounds
    // the window system's default tone.
    void play();

    std::string fileName;
};

extern Sound hitWallSound;     // every bounce off a wall
extern Sound ballInCupSound;   // the ball drops into the cup
extern Sound crowdCheerSound;  // through the door at x -6 .. -5
extern Sound applauseSound;    // through the door at x 1 .. 2
extern Sound evilLaughSound;   // through the door at x -2.5 .. -1.5
extern Sound puttHitSound;     // each stroke
extern Sound owlSound;         // ambient, while the ball lies still
extern Sound wolfSound;        // ambient
extern Sound cricketSound;     // ambient

constexpr int soundCueCount = 9;
extern Sound* const soundCues[soundCueCount];  // all of the above

// Reads every cue ahead of its first play, so that one that cannot be used is
// reported on standard error as the game starts, not in the middle of a stroke.
void LoadSounds();
