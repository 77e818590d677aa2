#pragma once

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace test {

// Kills this process (as a power cut or the task manager would, no clean-up) once
// the delay has passed, whatever it is doing then: the kill tests' workers call it
// just before the work they are killed in.
inline void killSelfAfter(long microseconds)
{
    std::thread([microseconds] {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        ::kill(::getpid(), SIGKILL);
    }).detach();
}

} // namespace test
