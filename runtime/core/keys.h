// The key queue between the host, which puts keys in, and the program thread, which takes them.
//
// 16 slots of which 15 are usable; a key that arrives at a full queue is dropped. One producer
// (the host's window thread, or a test) and one consumer (the program thread): the two indices
// are atomics, so neither side ever waits for the other.
#pragma once

#include <cstdint>
#include <string>

// Puts one key into the queue: one byte for a character, or 0 and the scan code for an
// extended key. Counts the press whether or not the queue had room.
void key_queue_push(const std::string& key);

// Takes the oldest key; the empty text when the queue is empty.
std::string key_queue_take();

// Number of keys in the queue.
int key_queue_size();

// Key presses since program start, dropped ones included; the waits end on a change.
uint64_t key_presses();

// Empties the queue and the press count (tests only: one run after another in one process).
void key_queue_reset();
