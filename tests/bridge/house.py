"""What the room table says each room has, for checking what the bridge
announces and publishes; and the keys each Home Assistant MQTT platform
requires (from its documentation) or that this house relies on."""

ROOMS = {  # keyword: (display name, fan, computer, coffee); every room has HVAC and music
    "bedroom1": ("Bedroom 1", True, False, False),
    "bedroom2": ("Bedroom 2", True, True, False),
    "bedroom3": ("Bedroom 3", True, True, False),
    "bedroom4": ("Bedroom 4", True, True, False),
    "bedroom5": ("Bedroom 5", True, True, False),
    "bathroom1": ("Bathroom 1", False, False, False),
    "bathroom2": ("Bathroom 2", False, False, False),
    "bathroom3": ("Bathroom 3", False, False, False),
    "bathroom4": ("Bathroom 4", False, False, False),
    "bathroom5": ("Bathroom 5", False, False, False),
    "entertainmentroom": ("Entertainment Room", True, True, True),
    "livingroom": ("Living Room", True, False, False),
    "office": ("Office", True, True, True),
    "library": ("Library", True, True, False),
    "kitchen": ("Kitchen", True, True, True),
    "diningroom": ("Dining Room", True, False, False),
    "basketballcourt": ("Basketball Court", False, False, False),
    "pool": ("Pool", False, False, False),
}


def appliances(keyword):
    _, fan, computer, coffee = ROOMS[keyword]
    return ["hvac"] + (["fan"] if fan else []) + ["music"] + (["computer"] if computer else []) + \
        (["coffee"] if coffee else [])


def state_topics(base="house-console"):
    topics = {f"{base}/{room}/{a}/state" for room in ROOMS for a in appliances(room)}
    return topics | {f"{base}/garage_door/state", f"{base}/security/state"}


def expected_entities():
    """(component, object id) for every entity the house announces."""
    entities = {("cover", "garage_door"), ("alarm_control_panel", "security")}
    for room in ROOMS:
        have = appliances(room)
        entities |= {("climate", f"{room}_hvac"), ("switch", f"{room}_music"), ("number", f"{room}_music_volume")}
        if "fan" in have:
            entities.add(("fan", f"{room}_fan"))
        if "computer" in have:
            entities.add(("switch", f"{room}_computer"))
        if "coffee" in have:
            entities |= {("button", f"{room}_coffee_brew"), ("button", f"{room}_coffee_clean"),
                         ("sensor", f"{room}_coffee_age")}
    return entities


# Required by Home Assistant's MQTT platforms, and the keys this house's
# entities cannot work without.
REQUIRED = {
    "climate": ["mode_command_topic", "mode_state_topic", "modes", "temperature_command_topic",
                "temperature_state_topic", "current_temperature_topic", "min_temp", "max_temp", "temperature_unit"],
    "fan": ["command_topic", "state_topic", "percentage_command_topic", "percentage_state_topic",
            "speed_range_min", "speed_range_max"],
    "switch": ["command_topic", "state_topic"],
    "number": ["command_topic", "state_topic", "min", "max"],
    "button": ["command_topic"],
    "sensor": ["state_topic"],
    "cover": ["command_topic", "state_topic", "device_class"],
    "alarm_control_panel": ["command_topic", "state_topic"],
}
# object_id names the entity in Home Assistant before 2025.10, default_entity_id
# since; both are given so that every version names it alike.
COMMON = ["name", "unique_id", "object_id", "default_entity_id", "device", "availability_topic"]
