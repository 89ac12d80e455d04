// Limits, kept by the kernel, on a program that is about to be given random input.
#pragma once

// False on a kernel without Landlock.
bool can_confine();

// From now on the calling thread, and every process that it starts, changes nothing outside the
// sandbox's data, lists no folder that leads out of it, and runs only Sorbanel and the sandbox's
// scripts.
void confine_this_thread();
