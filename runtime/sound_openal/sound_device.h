// Opening the sound output of the programs' host; the rest of it is host.h's host_sound_*.
#pragma once

// Opens the default OpenAL device and its context. Called once, before anything else of the
// program runs; without a sound device (or after a failure) every sound handle is 0 and every
// sound operation does nothing. Opening again while open does nothing.
void host_sound_open();
