#pragma once

// Keeps the C library's allocator to two arenas, in this process and in the
// engine's (the zygotes, renderers and utility processes, which take the
// program's environment when they start), unless the user set
// MALLOC_ARENA_MAX. Left to itself, the allocator gives each thread that
// allocates at the same time as another an arena of its own, up to eight for
// each processor, and memory freed in one arena serves that arena only: the
// media, compositing and pool threads that each channel starts leave the
// memory spread over many. Over sixty channel changes of the live stream the
// program's processes grew by 26 MiB so, and by 15 MiB with two arenas. Must be
// called before any thread or engine process starts.
void bound_engine_allocator();
