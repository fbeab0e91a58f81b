#!/usr/bin/python3
"""The real house-console's layout on screens of several sizes, under openbox
on Xvfb, read as a screen reader (AT-SPI) and the X server (XGetImage) see it:

- on a small logical screen (1920x1080 at QT_SCALE_FACTOR=2, that is
  960x540, and 800x600) the command line and the Process button lie inside
  the work area and are drawn there (the button's pixels show its caption),
  and a statement typed there and submitted with a click is answered in the
  log;
- at 1280x800 every widget, the log, the command line and the Process button
  stand exactly where the console's layout table puts them, at 1:1;
- at 1920x1080 Ctrl+= grows the whole layout, and Ctrl+0 puts every control
  back exactly where it stood.

Usage: console_fit.py HOUSE_CONSOLE   (exit 77: cannot run here)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x_desktop as xd  # noqa: E402

checks = xd.Checks()

# The panel shapes: where each widget kind stands in its panel (HVAC, fan,
# music, computer, coffee), and the kinds' widths.
KINDS = ("heating and air conditioning", "fan", "music", "computer", "coffee pot")
WIDTHS = (41, 65, 65, 57, 81)
BEDROOM = (112, 160, 232, None, None)
BATHROOM = (112, None, 160, None, None)
WIDE = (192, 240, 312, 384, 448)
MEDIUM = (192, 240, 312, None, None)
# Room, panel's left and top, shape, the kinds it has a widget for.
PANELS = [
    ("Bedroom 1", 24, 0, BEDROOM, "hfm"), ("Bedroom 2", 24, 32, BEDROOM, "hfm"),
    ("Bedroom 3", 24, 64, BEDROOM, "hfm"), ("Bedroom 4", 24, 96, BEDROOM, "hfm"),
    ("Bedroom 5", 24, 128, BEDROOM, "hfm"),
    ("Entertainment Room", 24, 168, WIDE, "hfmcp"), ("Living Room", 24, 200, WIDE, "hfm"),
    ("Office", 24, 232, WIDE, "hfmcp"), ("Library", 24, 264, WIDE, "hfmc"),
    ("Kitchen", 24, 296, WIDE, "hfmcp"), ("Dining Room", 24, 328, MEDIUM, "hfm"),
    ("Basketball Court", 24, 360, MEDIUM, "hm"), ("Pool", 24, 392, MEDIUM, "hm"),
    ("Bathroom 1", 360, 0, BATHROOM, "hm"), ("Bathroom 2", 360, 32, BATHROOM, "hm"),
    ("Bathroom 3", 360, 64, BATHROOM, "hm"), ("Bathroom 4", 360, 96, BATHROOM, "hm"),
    ("Bathroom 5", 360, 128, BATHROOM, "hm"),
]
OTHERS = [("Command log", None, (24, 432, 745, 89)), ("Command line", None, (24, 528, 561, 21)),
          ("Process Command Line", "PUSH_BUTTON", (608, 528, 145, 25))]


def layout_table():
    """Name and role of every widget and control, with its place from the
    client area's corner."""
    table = []
    for room, left, top, shape, kinds in PANELS:
        for kind, letter in enumerate("hfmcp"):
            if letter in kinds:
                table.append((f"{room} {KINDS[kind]}", "PUSH_BUTTON", (left + shape[kind], top + 4, WIDTHS[kind], 25)))
    return table + OTHERS


def places(program, table):
    origin_x, origin_y, _, _ = xd.extents(program.frame)
    found = {}
    for name, role, _ in table:
        node = program.control(name, getattr(xd.Atspi.Role, role) if role else None)
        x, y, w, h = xd.extents(node)
        found[name] = (x - origin_x, y - origin_y, w, h)
    return found


def small_screen(program_path, width, height, scale):
    label = f"{width}x{height}" + (f" at {scale}x" if scale else "")
    desktop = xd.Desktop("openbox", width, height).start()
    program = None
    factor = scale or 1
    try:
        program = xd.Program(desktop, program_path, scale)
        work_x, work_y, work_w, work_h = desktop.workarea()
        # The layout settles once the window manager has placed the frame.
        xd.wait_for("the console on the work area",
                    lambda: desktop.frame(program.console)[3] >= work_h - 2 and xd.extents(program.frame)[3] > 0)
        for name, node in (("the command line", program.line), ("the Process button", program.process_button)):
            x, y, w, h = (v * factor for v in xd.extents(node))
            inside = (w > 0 and h > 0 and x >= work_x and y >= work_y and x + w <= work_x + work_w
                      and y + h <= work_y + work_h)
            checks.true(f"{label}: {name} lies inside the work area", inside,
                        f"{name} at {x},{y} {w}x{h} (native pixels), work area {desktop.workarea()}")
        # Its pixels: the button's face with its caption, not the console's
        # background or the screen's black.
        x, y, w, h = (v * factor for v in xd.extents(program.process_button))
        rows = xd.Pixels().grab(x, y, w, h)
        pixels = [pixel for row in rows for pixel in row]
        dark = sum(1 for r, g, b in pixels if r + g + b < 200)
        light = sum(1 for r, g, b in pixels if r + g + b > 500)
        checks.true(f"{label}: the Process button is drawn (caption and face on the screen)",
                    dark >= 20 * factor * factor and light >= len(pixels) // 3,
                    f"{dark} dark and {light} light pixels of {len(pixels)}")
        # A statement typed there and submitted with a click is answered.
        before = program.log_lines()
        program.click_native(program.line, factor)
        xd.wait_for("the command line with the keyboard", lambda: program.focused(program.line))
        desktop.type("on kitchen fan")
        xd.wait_for("the statement typed", lambda: xd.text_of(program.line) == "on kitchen fan")
        program.click_native(program.process_button, factor)
        wanted = ["User command: on kitchen fan", "Fan(s) switched on."]
        try:
            xd.wait_for("the answer in the log", lambda: program.log_lines()[len(before):] == wanted)
        except xd.Failure:
            pass
        checks.check(f"{label}: the log after the statement", program.log_lines()[len(before):], wanted)
    except xd.Failure as error:
        checks.true(f"{label}: {error}", False)
        desktop.show_logs()
    finally:
        if program is not None:
            program.stop()
        desktop.stop()


def one_to_one(program_path):
    desktop = xd.Desktop("openbox", 1280, 800).start()
    program = None
    try:
        program = xd.Program(desktop, program_path)
        table = layout_table()
        checks.check("the layout table names 54 widgets", sum(1 for _, role, _ in table if role) - 1, 54)
        found = places(program, table)
        wrong = [f"{name}: {found[name]}, wanted {place}" for name, _, place in table if found[name] != place]
        checks.true(f"1280x800: all {len(table)} controls stand as the layout table places them", not wrong,
                    "; ".join(wrong))
    except xd.Failure as error:
        checks.true(f"1280x800: {error}", False)
        desktop.show_logs()
    finally:
        if program is not None:
            program.stop()
        desktop.stop()


def zoom(program_path):
    desktop = xd.Desktop("openbox", 1920, 1080).start()
    program = None
    try:
        program = xd.Program(desktop, program_path)
        table = layout_table()
        design = places(program, table)
        desktop.activate(program.console)
        desktop.key("ctrl+equal")
        try:
            xd.wait_for("the layout to grow", lambda: xd.extents(program.process_button)[2] > 145)
        except xd.Failure:
            pass
        grown = places(program, table)
        smaller = [name for name, _, _ in table
                   if not (grown[name][2] > design[name][2] and grown[name][0] >= design[name][0])]
        checks.true("1920x1080: Ctrl+= grows every control and moves none towards the corner", not smaller,
                    ", ".join(f"{name}: {design[name]} -> {grown[name]}" for name in smaller))
        desktop.key("ctrl+0")
        try:
            xd.wait_for("the layout at 1:1", lambda: xd.extents(program.process_button)[2] == 145)
        except xd.Failure:
            pass
        back = places(program, table)
        moved = [f"{name}: {back[name]}, was {design[name]}" for name, _, _ in table if back[name] != design[name]]
        checks.true("1920x1080: Ctrl+0 puts every control back exactly", not moved, "; ".join(moved))
    except xd.Failure as error:
        checks.true(f"zoom: {error}", False)
        desktop.show_logs()
    finally:
        if program is not None:
            program.stop()
        desktop.stop()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    xd.require("Xvfb", "openbox", "xprop", "xwininfo", "xdotool", "dbus-run-session")
    status = xd.in_own_session(__file__)
    if status is not None:
        return status
    small_screen(sys.argv[1], 1920, 1080, 2)
    small_screen(sys.argv[1], 800, 600, None)
    one_to_one(sys.argv[1])
    zoom(sys.argv[1])
    return checks.summary("console-fit")


if __name__ == "__main__":
    sys.exit(main())
