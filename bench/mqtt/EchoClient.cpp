// The floor of the MQTT rows: a minimal libmosquitto client with the
// library's default options, answering each message on IN with one
// publication of its payload on OUT, at the message's QoS.
//
// Usage: mqtt-echo PORT IN OUT [nodelay]
//   nodelay: with TCP_NODELAY, as the house has it, for the round trip: with
//   Nagle's algorithm the answer waits for the broker's delayed ACK (40 ms).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <mosquitto.h>

namespace {

struct Echo {
    std::string in, out;
};

void OnConnect(mosquitto* mosq, void* self, int rc)
{
    if (rc != 0) {
        std::fprintf(stderr, "mqtt-echo: refused (%d)\n", rc);
        std::exit(1);
    }
    mosquitto_subscribe(mosq, nullptr, static_cast<Echo*>(self)->in.c_str(), 1);
}

void OnSubscribe(mosquitto*, void*, int, int, const int*)
{
    std::printf("ready\n");
    std::fflush(stdout);
}

void OnMessage(mosquitto* mosq, void* self, const mosquitto_message* message)
{
    mosquitto_publish(mosq, nullptr, static_cast<Echo*>(self)->out.c_str(), message->payloadlen, message->payload,
                      message->qos, false);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: mqtt-echo PORT IN OUT [nodelay]\n");
        return 2;
    }
    Echo echo{argv[2], argv[3]};
    mosquitto_lib_init();
    mosquitto* mosq = mosquitto_new(nullptr, true, &echo);
    mosquitto_connect_callback_set(mosq, OnConnect);
    mosquitto_subscribe_callback_set(mosq, OnSubscribe);
    mosquitto_message_callback_set(mosq, OnMessage);
    if (argc == 5 && std::string(argv[4]) == "nodelay")
        mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY, 1);
    if (mosquitto_connect(mosq, "127.0.0.1", std::atoi(argv[1]), 30) != MOSQ_ERR_SUCCESS) {
        std::fprintf(stderr, "mqtt-echo: cannot connect\n");
        return 1;
    }
    mosquitto_loop_forever(mosq, -1, 1);
    mosquitto_destroy(mosq);
    mosquitto_lib_cleanup();
    return 0;
}
