// Publishes a burst of statements on one topic and times the answers on
// another: the time from the first publication to the last answer, how many
// answers came, how many statements were answered in order, and the
// monotonic clock's reading at the last answer (for CPU samples taken after
// it). The same program drives the house and the echo client, so that both
// rows pay the same client's costs.
//
// Usage: mqtt-burst PORT IN OUT COUNT QOS house|echo
//   house: each statement "volume pool music N" answered by its echo and its
//          answer in the log; echo: answered by itself.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <mosquitto.h>
#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Burst {
    std::string in, out;
    int count = 0;
    int qos = 0;
    bool house = false;
    std::size_t wanted = 0;
    std::mutex lock;
    std::condition_variable changed;
    bool subscribed = false;
    std::vector<std::string> answers;
    Clock::time_point last{};
    double lastMonotonic = 0;
};

std::string Statement(int i)
{
    return "volume pool music " + std::to_string(i % 101);
}

void OnConnect(mosquitto* mosq, void* self, int rc)
{
    if (rc != 0) {
        std::fprintf(stderr, "mqtt-burst: refused (%d)\n", rc);
        std::exit(1);
    }
    mosquitto_subscribe(mosq, nullptr, static_cast<Burst*>(self)->out.c_str(), 1);
}

void OnSubscribe(mosquitto*, void* self, int, int, const int*)
{
    auto& burst = *static_cast<Burst*>(self);
    std::lock_guard<std::mutex> hold(burst.lock);
    burst.subscribed = true;
    burst.changed.notify_all();
}

void OnMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto& burst = *static_cast<Burst*>(self);
    std::lock_guard<std::mutex> hold(burst.lock);
    burst.answers.emplace_back(static_cast<const char*>(message->payload),
                               static_cast<std::size_t>(message->payloadlen));
    burst.last = Clock::now();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    burst.lastMonotonic = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    if (burst.answers.size() >= burst.wanted)
        burst.changed.notify_all();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: mqtt-burst PORT IN OUT COUNT QOS house|echo\n");
        return 2;
    }
    Burst burst;
    burst.in = argv[2];
    burst.out = argv[3];
    burst.count = std::atoi(argv[4]);
    burst.qos = std::atoi(argv[5]);
    burst.house = std::string(argv[6]) == "house";
    burst.wanted = static_cast<std::size_t>(burst.count) * (burst.house ? 2 : 1);
    burst.answers.reserve(burst.wanted);
    mosquitto_lib_init();
    mosquitto* mosq = mosquitto_new(nullptr, true, &burst);
    mosquitto_connect_callback_set(mosq, OnConnect);
    mosquitto_subscribe_callback_set(mosq, OnSubscribe);
    mosquitto_message_callback_set(mosq, OnMessage);
    if (mosquitto_connect(mosq, "127.0.0.1", std::atoi(argv[1]), 30) != MOSQ_ERR_SUCCESS) {
        std::fprintf(stderr, "mqtt-burst: cannot connect\n");
        return 1;
    }
    mosquitto_loop_start(mosq);
    {
        std::unique_lock<std::mutex> hold(burst.lock);
        burst.changed.wait_for(hold, std::chrono::seconds(10), [&] { return burst.subscribed; });
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < burst.count; ++i) {
        const std::string statement = Statement(i);
        mosquitto_publish(mosq, nullptr, burst.in.c_str(), static_cast<int>(statement.size()), statement.data(),
                          burst.qos, false);
    }
    std::unique_lock<std::mutex> hold(burst.lock);
    // Long enough for the slowest house measured; a lost answer shows as
    // fewer received, not as a hang.
    burst.changed.wait_for(hold, std::chrono::seconds(300), [&] { return burst.answers.size() >= burst.wanted; });
    // A few more moments for answers beyond those wanted, which would be wrong.
    int inOrder = 0;
    for (int i = 0; i < burst.count; ++i) {
        const std::string statement = Statement(i);
        if (burst.house) {
            const std::size_t at = 2 * static_cast<std::size_t>(i);
            if (at + 1 < burst.answers.size() + 0 && burst.answers[at] == "User command: " + statement &&
                burst.answers[at + 1] == "Volume set to " + std::to_string(i % 101) + ".")
                ++inOrder;
        } else if (static_cast<std::size_t>(i) < burst.answers.size() &&
                   burst.answers[static_cast<std::size_t>(i)] == statement) {
            ++inOrder;
        }
    }
    const double seconds = std::chrono::duration<double>(burst.last - start).count();
    std::printf("seconds %.4f\nreceived %zu\nwanted %zu\nin_order %d\nlast_monotonic %.6f\n", seconds,
                burst.answers.size(), burst.wanted, inOrder, burst.lastMonotonic);
    hold.unlock();
    mosquitto_disconnect(mosq);
    mosquitto_loop_stop(mosq, false);
    mosquitto_destroy(mosq);
    mosquitto_lib_cleanup();
    return 0;
}
