"""house-shell --mqtt under load and as MQTT 5 clients use it: a flood of
statements answered in order, SIGTERM in the middle of one, Home Assistant's
"online" sent hundreds of times, requests with a response topic, a broker
whose access list refuses the house's topics; and how the served shell meets
SIGHUP and a closed standard input. A real Mosquitto broker each time."""

import json
import os
import signal
import subprocess
import sys
import threading
import time
import unittest

import paho.mqtt.client as mqtt
from paho.mqtt.packettypes import PacketTypes
from paho.mqtt.properties import Properties

import broker as mq
import house

SHELL = sys.argv.pop(1)
BASE = "house-console"
HouseAnnounceEvery = 5  # seconds, HouseBridge::kAnnounceEvery


def online(listener):
    return mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online")


def flood(listener, count, qos):
    for i in range(count):
        listener.client.publish(f"{BASE}/statement", f"volume pool music {i % 101}", qos=qos)


def answered_in_order(lines, count):
    expected = []
    for i in range(count):
        expected += [f"User command: volume pool music {i % 101}".encode(), f"Volume set to {i % 101}.".encode()]
    return lines == expected


class Floods(unittest.TestCase):
    def test_a_flood_is_answered_whole_and_in_order(self):
        # More than the broker could hold unread at once: the house must pace
        # itself by the broker's acknowledgements, and lose nothing doing so.
        count = 20_000
        for qos in (0, 1):
            with self.subTest(qos=qos), mq.Broker() as broker:
                listener = broker.client([f"{BASE}/availability", f"{BASE}/log", f"{BASE}/+/music/state"])
                shell = mq.ServedShell(SHELL, broker)
                try:
                    self.assertTrue(online(listener))
                    listener.clear()
                    flood(listener, count, qos)
                    self.assertTrue(listener.wait_count(f"{BASE}/log", 2 * count, timeout=120), "answers missing")
                    time.sleep(0.3)
                    self.assertTrue(answered_in_order(listener.on(f"{BASE}/log"), count))
                    # The last state the broker keeps is the last statement's.
                    last = (count - 1) % 101
                    self.assertIsNotNone(listener.wait_json(f"{BASE}/pool/music/state", lambda v: v["volume"] == last))
                finally:
                    status, _, err = shell.stop()
                    listener.close()
                self.assertEqual(status, 0, err)

    def test_sigterm_in_a_flood_says_offline_and_ends(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/availability"])
            sender = broker.client([f"{BASE}/none"])
            shell = mq.ServedShell(SHELL, broker)
            try:
                self.assertTrue(online(listener))
                pusher = threading.Thread(target=flood, args=(sender, 100_000, 1), daemon=True)
                pusher.start()
                time.sleep(1.5)  # well inside the flood
                status, _, err = shell.stop(signal.SIGTERM, timeout=10)
                self.assertEqual(status, 0, err)
                self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"offline", 5))
            finally:
                shell.kill()
                sender.close()
                listener.close()
            # The broker keeps "offline", not the will of a connection lost.
            fresh = broker.client([f"{BASE}/availability"])
            self.assertTrue(mq.wait_for(lambda: fresh.last(f"{BASE}/availability") == b"offline"))
            fresh.close()


class Reannouncing(unittest.TestCase):
    def test_hundreds_of_online_announce_at_most_twice_and_the_last_is_answered(self):
        entities = len(house.expected_entities())
        with mq.Broker() as broker:
            shell = mq.ServedShell(SHELL, broker)
            configs = broker.client(["homeassistant/+/+/+/config"])
            try:
                self.assertTrue(mq.wait_for(lambda: len(configs.taken()) >= entities))
                # Past the five seconds that the connection's own announcement
                # began.
                time.sleep(HouseAnnounceEvery + 0.5)
                configs.clear()
                sender = broker.client([f"{BASE}/none"])
                for _ in range(300):
                    sender.client.publish("homeassistant/status", b"online", qos=1)
                # The first at once, the rest folded into one when the
                # five seconds are up.
                self.assertTrue(mq.wait_for(lambda: len(configs.taken()) >= entities, 3))
                first = len(configs.taken())
                self.assertTrue(mq.wait_for(lambda: len(configs.taken()) >= first + entities, 8), "no second")
                time.sleep(6.5)
                self.assertLessEqual(len(configs.taken()), 2 * entities)
                self.assertEqual({t for t, _, _ in configs.taken()}, {t for t, _, _ in configs.taken()[:first]})
                # Later, one "online" is answered at once again.
                configs.clear()
                sender.publish("homeassistant/status", b"online")
                self.assertTrue(mq.wait_for(lambda: len(configs.taken()) >= entities, 3))
                sender.close()
            finally:
                configs.close()
                shell.stop()


class Requests(unittest.TestCase):
    def test_a_request_is_answered_on_its_response_topic_with_its_correlation(self):
        with mq.Broker() as broker:
            log = broker.client([f"{BASE}/log", f"{BASE}/availability"])
            shell = mq.ServedShell(SHELL, broker)
            answers = []
            got = threading.Event()
            client = mqtt.Client(client_id="requester", protocol=mqtt.MQTTv5)

            def on_message(client, userdata, message):
                correlation = getattr(message.properties, "CorrelationData", None)
                answers.append((message.topic, message.payload, correlation))
                got.set()

            client.on_message = on_message
            client.connect("127.0.0.1", broker.port)
            client.loop_start()
            try:
                self.assertTrue(online(log))
                client.subscribe("requester/answers", qos=1)
                time.sleep(0.3)
                rows = [
                    (b"on kitchen fan", b"\x00\x01id-1",
                     {"statement": "on kitchen fan", "ok": True, "answer": ["Fan(s) switched on."]}),
                    (b"on kitchen fan please", b"id-2",
                     {"statement": "on kitchen fan please", "ok": False,
                      "answer": ["Unrecognized (or misused) word:  PLEASE"],
                      "message": "Unrecognized (or misused) word: ", "word": "PLEASE"}),
                ]
                for statement, correlation, expected in rows:
                    with self.subTest(statement=statement):
                        got.clear()
                        answers.clear()
                        log.clear()
                        properties = Properties(PacketTypes.PUBLISH)
                        properties.ResponseTopic = "requester/answers"
                        properties.CorrelationData = correlation
                        client.publish(f"{BASE}/statement", statement, qos=1, properties=properties)
                        self.assertTrue(got.wait(5), "no answer")
                        time.sleep(0.2)
                        self.assertEqual(len(answers), 1)
                        topic, payload, echoed = answers[0]
                        self.assertEqual(topic, "requester/answers")
                        self.assertEqual(echoed, correlation)
                        self.assertEqual(json.loads(payload), expected)
                        # The shared log still has the statement's lines.
                        self.assertEqual(log.on(f"{BASE}/log")[0], b"User command: " + statement)
                # Without a response topic, nothing is answered but the log.
                got.clear()
                client.publish(f"{BASE}/statement", b"show garagedoor", qos=1)
                self.assertTrue(mq.wait_for(lambda: b"Garage Door is closed." in log.on(f"{BASE}/log")))
                self.assertFalse(got.wait(0.5))
            finally:
                client.loop_stop()
                client.disconnect()
                log.close()
                shell.stop()


class AccessList(unittest.TestCase):
    def test_a_refused_publication_is_said_once(self):
        # Anonymous clients may do everything but write the house's log.
        # (Mosquitto's access list grants every subscription and filters at
        # delivery, so a refused subscription cannot be staged with it.)
        acl = ["topic readwrite homeassistant/#", "topic readwrite house-console/availability",
               "topic readwrite house-console/+/+/state", "topic readwrite house-console/+/state",
               "topic readwrite house-console/+/set", "topic readwrite house-console/+/+/set",
               "topic readwrite house-console/+/+/+/set", "topic readwrite house-console/statement"]
        # With max_queued_messages 0, mosquitto 2.0.11 drops a client whose
        # publication it denied; its default bound keeps the connection.
        with mq.Broker(acl=acl, queued=1000) as broker:
            shell = mq.ServedShell(SHELL, broker)
            try:
                time.sleep(0.5)
                shell.send("show garagedoor")
                shell.send("show pool music")
                time.sleep(1.0)
            finally:
                status, _, err = shell.stop()
            self.assertEqual(status, 0, err)
            lines = [line for line in err.splitlines() if "refused the" in line]
            prefix = f"house-shell: MQTT: 127.0.0.1:{broker.port} refused the "
            self.assertEqual(lines, [prefix + f"publication on {BASE}/log (Not authorized)"], err)
            self.assertNotIn("lost the connection", err)


class Sessions(unittest.TestCase):
    def test_a_kept_session_runs_what_came_while_stopped_and_a_clean_one_does_not(self):
        for extra, runs in [((), False), (("--mqtt-keep-session",), True)]:
            with self.subTest(extra=extra), mq.Broker() as broker:
                listener = broker.client([f"{BASE}/availability", f"{BASE}/log"])
                shell = mq.ServedShell(SHELL, broker, *extra)
                self.assertTrue(online(listener))
                self.assertEqual(shell.stop()[0], 0)
                self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"offline"))
                listener.publish(f"{BASE}/statement", b"open garagedoor")
                listener.clear()
                shell = mq.ServedShell(SHELL, broker, *extra)
                self.assertTrue(online(listener))
                ran = mq.wait_for(lambda: b"Garage Door opened." in listener.on(f"{BASE}/log"), 2 if not runs else 10)
                status, _, err = shell.stop()
                self.assertEqual(status, 0, err)
                self.assertEqual(bool(ran), runs)
                listener.close()


class Ending(unittest.TestCase):
    def test_sighup_ends_cleanly_with_offline(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/availability"])
            shell = mq.ServedShell(SHELL, broker)
            self.assertTrue(online(listener))
            status, _, err = shell.stop(signal.SIGHUP)
            self.assertEqual(status, 0, err)
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"offline", 5))
            listener.close()

    def test_a_closed_standard_input_is_status_1_before_connecting(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/availability"])
            done = subprocess.run(f"exec {SHELL} --mqtt {broker.url} <&-", shell=True, capture_output=True,
                                  text=True, timeout=15)
            self.assertEqual(done.returncode, 1)
            self.assertEqual(done.stderr, "house-shell: cannot read input: Bad file descriptor\n")
            time.sleep(0.3)
            self.assertIsNone(listener.last(f"{BASE}/availability"), "it connected")
            listener.close()


if __name__ == "__main__":
    unittest.main()
