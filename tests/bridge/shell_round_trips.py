"""house-shell --mqtt on a real broker: what it announces to Home Assistant,
and every kind of change from outside turned into the dialogs' statements,
answered in the log topic and shown on the state topic."""

import json
import sys
import time
import unittest

import broker as mq
import house

SHELL = sys.argv.pop(1)
BASE = "house-console"


class Served(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.broker = mq.Broker().start()
        cls.listener = cls.broker.client()
        cls.shell = mq.ServedShell(SHELL, cls.broker)
        assert mq.wait_for(lambda: cls.listener.last(f"{BASE}/availability") == b"online"), "never online"
        assert mq.wait_for(lambda: set(t for t, _, _ in cls.listener.taken()) >= house.state_topics())

    @classmethod
    def tearDownClass(cls):
        cls.shell.stop()
        cls.listener.close()
        cls.broker.close()

    def configs(self):
        return {t: json.loads(p) for t, p, _ in self.listener.taken() if t.endswith("/config")}

    def test_discovery_announces_each_appliance_the_room_table_gives(self):
        configs = self.configs()
        entities = set()
        for topic, config in configs.items():
            prefix, component, node, object_id, _ = topic.split("/")
            self.assertEqual((prefix, node), ("homeassistant", BASE))
            entities.add((component, object_id))
            for key in house.COMMON + house.REQUIRED[component]:
                self.assertIn(key, config, f"{topic} lacks {key}")
            self.assertEqual(config["availability_topic"], f"{BASE}/availability")
            for key, value in config.items():
                if key.endswith("_topic") and value is not None:
                    self.assertTrue(value.startswith(BASE + "/"), f"{topic}: {key} {value}")
        self.assertEqual(entities, house.expected_entities())
        ids = [c["unique_id"] for c in configs.values()]
        self.assertEqual(len(ids), len(set(ids)), "unique ids repeat")
        for topic, config in configs.items():
            component = topic.split("/")[1]
            domain, slug = config["default_entity_id"].split(".")
            self.assertEqual(domain, component, topic)
            self.assertRegex(slug, r"^[a-z0-9_]+$", topic)
            self.assertEqual(slug, config["object_id"].replace("-", "_"), topic)
        age = next(c for t, c in configs.items() if t.endswith("_coffee_age/config"))
        # Simulated minutes: no duration to convert, no long-term statistics.
        self.assertNotIn("device_class", age)
        self.assertNotIn("state_class", age)

    def test_discovery_devices_one_per_room_with_its_area_and_one_for_the_house(self):
        devices = {}
        for config in self.configs().values():
            device = config["device"]
            devices.setdefault(device["identifiers"][0], device)
        house_devices = [d for d in devices.values() if "suggested_area" not in d]
        self.assertEqual(len(house_devices), 1)
        rooms = {d["name"]: d["suggested_area"] for d in devices.values() if "suggested_area" in d}
        self.assertEqual(rooms, {name: name for name, *_ in house.ROOMS.values()})

    def test_state_topics_are_retained_state_objects(self):
        fresh = self.broker.client([f"{BASE}/+/+/state", f"{BASE}/+/state"])
        try:
            self.assertTrue(mq.wait_for(lambda: {t for t, _, _ in fresh.taken()} == house.state_topics()))
            # What a new subscriber gets first is the retained state; a change
            # published while it listens (a brewed pot ages each second)
            # reaches it live, without the retain flag.
            first = {}
            for topic, _, retain in fresh.taken():
                first.setdefault(topic, retain)
            self.assertTrue(all(first.values()), [t for t, retain in first.items() if not retain])
            self.assertEqual(fresh.last_json(f"{BASE}/bathroom3/hvac/state"),
                             {"mode": "heat", "setting": 74, "ambient": 75})
            self.assertEqual(fresh.last_json(f"{BASE}/bathroom4/music/state").keys(), {"on", "volume"})
        finally:
            fresh.close()

    def round_trip(self, topic, payload, log, state_topic, state):
        before = len(self.listener.on(f"{BASE}/log"))
        self.listener.publish(f"{BASE}/{topic}", payload)
        self.assertTrue(self.listener.wait_count(f"{BASE}/log", before + len(log)), f"{topic}: no log")
        time.sleep(0.1)
        lines = [p.decode() for p in self.listener.on(f"{BASE}/log")[before:]]
        self.assertEqual(lines, log, topic)
        if state_topic:
            got = self.listener.wait_json(f"{BASE}/{state_topic}",
                                          lambda v: all(v.get(k) == x for k, x in state.items()))
            self.assertIsNotNone(got, f"{topic}: {state_topic} never showed {state}")

    def test_round_trips(self):
        # Each row starts from the house the rows before it left.
        rows = [
            ("diningroom/fan/speed/set", "3", ["User command:  fan speed 3 diningroom ", "Speed set to 3."],
             "diningroom/fan/state", {"speed": 3}),
            ("kitchen/fan/power/set", "ON", ["User command:  fan on  kitchen ", "Fan(s) switched on."],
             "kitchen/fan/state", {"on": True}),
            ("livingroom/fan/set", '{"on": false, "speed": 3}',
             ["User command:  fan off  livingroom ", "Fan(s) switched off.",
              "User command:  fan speed 3 livingroom ", "Speed set to 3."],
             "livingroom/fan/state", {"on": False, "speed": 3}),
            ("bedroom1/hvac/mode/set", "heat", ["User command:  on heat  bedroom1 ", "Heat at Bedroom 1 turned on."],
             "bedroom1/hvac/state", {"mode": "heat"}),
            ("pool/hvac/setting/set", "68.0",
             ["User command:  pool  heat set 68", "Thermostat temperature at Pool reset to 68 deg. F"],
             "pool/hvac/state", {"setting": 68}),
            ("bedroom2/hvac/set", '{"mode": "cool", "setting": 76}',
             ["User command:  bedroom2 Heat off", "Heat at Bedroom 2 turned off.",
              "User command:  bedroom2  AC set 76", "Thermostat temperature at Bedroom 2 reset to 76 deg. F",
              "User command:  on ac  bedroom2 ", "A/C at Bedroom 2 turned on."],
             "bedroom2/hvac/state", {"mode": "cool", "setting": 76}),
            ("kitchen/music/power/set", "ON", ["User command:  on music  kitchen ", "Music switched on."],
             "kitchen/music/state", {"on": True}),
            ("kitchen/music/volume/set", "55", ["User command:  kitchen  volume music 55", "Volume set to 55."],
             "kitchen/music/state", {"volume": 55}),
            ("kitchen/computer/power/set", "ON", ["User command:  on computer  kitchen ", "Computer switched on."],
             "kitchen/computer/state", {"on": True}),
            ("library/computer/set", '{"on": false}',
             ["User command:  off computer  library ", "Computer switched off."], "library/computer/state",
             {"on": False}),
            ("office/coffee/brew/set", "PRESS", ["User command: office brew coffee", "Coffee brewed."],
             "office/coffee/state", {"brewed": True}),
            ("kitchen/coffee/clean/set", "PRESS",
             ["User command: kitchen clean coffee", "Coffee pot cleaned; ready to make new pot."],
             "kitchen/coffee/state", {"brewed": False}),
            ("garage_door/door/set", "OPEN", ["User command:  open garagedoor ", "Garage Door opened."],
             "garage_door/state", {"open": True}),
            ("garage_door/set", '{"open": false}', ["User command:  close garagedoor ", "Garage Door closed."],
             "garage_door/state", {"open": False}),
            ("security/alarm/set", "DISARM", ["User command:  off security ", "Security system disabled."],
             "security/state", {"active": False}),
            ("security/set", '{"active": true}', ["User command:  on security ", "Security system activated."],
             "security/state", {"active": True}),
            # Refused by the language, as the statement would be if typed.
            ("diningroom/fan/speed/set", "4",
             ["User command:  fan speed 4 diningroom ",
              "Invalid command; speed parameter must be value between 1 and 3. "],
             "diningroom/fan/state", {"speed": 3}),
            ("kitchen/hvac/setting/set", "95",
             ["User command:  kitchen  heat set 95",
              "Assigned temperature values must lie in range between 50 and 90 degrees. "], None, None),
            # A request is all or nothing: the part out of range goes alone and
            # is refused; the rest of it does not run either.
            ("kitchen/hvac/set", '{"mode": "heat", "setting": 95}',
             ["User command:  kitchen  heat set 95",
              "Assigned temperature values must lie in range between 50 and 90 degrees. "],
             "kitchen/hvac/state", {"mode": "off", "setting": 70}),
            # What Home Assistant and Node-RED send: a setpoint converted
            # from Celsius, rounded as a number word is (a half to the even
            # neighbour); a percentage of 0; a boolean; a numeric string.
            ("pool/hvac/setting/set", "71.6",
             ["User command:  pool  heat set 72", "Thermostat temperature at Pool reset to 72 deg. F"],
             "pool/hvac/state", {"setting": 72}),
            ("pool/hvac/setting/set", "69.80000000000001",
             ["User command:  pool  heat set 70", "Thermostat temperature at Pool reset to 70 deg. F"],
             "pool/hvac/state", {"setting": 70}),
            ("pool/hvac/set", '{"setting": 72.5}',
             ["User command:  pool  heat set 72", "Thermostat temperature at Pool reset to 72 deg. F"],
             "pool/hvac/state", {"setting": 72}),
            ("diningroom/fan/speed/set", "0", ["User command:  fan off  diningroom ", "Fan(s) switched off."],
             "diningroom/fan/state", {"on": False, "speed": 3}),
            ("diningroom/fan/speed/set", "2",
             ["User command:  fan on  diningroom ", "Fan(s) switched on.",
              "User command:  fan speed 2 diningroom ", "Speed set to 2."],
             "diningroom/fan/state", {"on": True, "speed": 2}),
            ("kitchen/music/power/set", "false", ["User command:  off music  kitchen ", "Music switched off."],
             "kitchen/music/state", {"on": False}),
            ("kitchen/music/set", '{"on": "ON", "volume": "60"}',
             ["User command:  on music  kitchen ", "Music switched on.",
              "User command:  kitchen  volume music 60", "Volume set to 60."],
             "kitchen/music/state", {"on": True, "volume": 60}),
            ("kitchen/computer/power/set", "toggle", ["User command:  off computer  kitchen ",
                                                      "Computer switched off."],
             "kitchen/computer/state", {"on": False}),
            ("bedroom4/fan/set", '{"on": true, "speed": 0}',
             ["User command:  fan speed 0 bedroom4 ",
              "Invalid command; speed parameter must be value between 1 and 3. "],
             "bedroom4/fan/state", {"on": False}),
            ("bathroom1/music/set", '{"on": true, "volume": 101}',
             ["User command:  bathroom1  volume music 101",
              "Invalid command; volume parameter must be value between 0 and 100. "],
             "bathroom1/music/state", {"on": False}),
            ("statement", "show pool music", ["User command: show pool music",
                                              "Music at Pool is on; volume setting is 50."], None, None),
        ]
        for row in rows:
            with self.subTest(topic=row[0], payload=row[1]):
                self.round_trip(*row)

    def test_a_change_that_changes_nothing_says_the_state_again(self):
        topic = f"{BASE}/kitchen/computer/state"
        before = len(self.listener.on(topic))
        logs = len(self.listener.on(f"{BASE}/log"))
        self.listener.publish(f"{BASE}/kitchen/computer/set", json.dumps({"on": json.loads(
            self.listener.last(topic))["on"]}))
        self.assertTrue(self.listener.wait_count(topic, before + 1))
        self.assertEqual(len(self.listener.on(f"{BASE}/log")), logs)

    def test_typed_statements_change_the_state_topic(self):
        self.shell.send("volume bathroom4 music 33")
        self.assertIsNotNone(self.listener.wait_json(f"{BASE}/bathroom4/music/state", lambda v: v["volume"] == 33))

    def test_brewed_coffee_ages_in_real_time(self):
        self.listener.publish(f"{BASE}/entertainmentroom/coffee/brew/set", "PRESS")
        aged = self.listener.wait_json(f"{BASE}/entertainmentroom/coffee/state",
                                       lambda v: v["brewed"] and v["age"] >= 2, timeout=8)
        self.assertIsNotNone(aged, "the pot never aged")


if __name__ == "__main__":
    unittest.main()
