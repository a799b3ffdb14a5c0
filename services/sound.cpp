/*
 * Defines the cues and passes their file names to the platform layer, for playing and for reading
 * ahead.
 */
#include "services/sound.h"

#include "platform/platform.h"

Sound::Sound(const char* name) : fileName(name) {}

void Sound::play() {
    playSoundAsync(fileName.c_str(), SND_ASYNC);
}

Sound hitWallSound("hitwall.wav");
Sound ballInCupSound("ballincup.wav");
Sound crowdCheerSound("crowdcheer.wav");
Sound applauseSound("applausesmall.wav");
Sound evilLaughSound("evillaugh.wav");
Sound puttHitSound("putthit.wav");
Sound owlSound("owl.wav");
Sound wolfSound("wolf.wav");
Sound cricketSound("cricket.wav");

// LoadSounds follows every pointer here, so the count must match the entries: a spare slot would
// hold null.
Sound* const soundCues[soundCueCount] = {&hitWallSound,  &ballInCupSound, &crowdCheerSound,
                                         &applauseSound, &evilLaughSound, &puttHitSound,
                                         &owlSound,      &wolfSound,      &cricketSound};

void LoadSounds() {
    for (Sound* cue : soundCues) PreloadSound(cue->fileName.c_str());
}
