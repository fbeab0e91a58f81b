#!/usr/bin/python3
"""The real house-console used with the keyboard alone, and brought back
where a drag left it, under a real window manager (openbox on Xvfb, or
mutter with its XWayland): keys through XTEST (under mutter through its own
seat), the controls read over AT-SPI as a screen reader reads them, the
windows over xprop and xwininfo.

- The keyboard's way in: the command line says it (its description and its
  placeholder); F6 moves the keyboard onto the room panels and Ctrl+Down
  does too, the arrow keys walk the widgets by rows and columns, Space or
  Enter opens the widget's dialog; in each of the five dialogs a change is
  made and applied with keys alone, its statement lands in the log, and
  Escape takes the keyboard back to the command line. The console's Tab
  order is the same as before: the command line, Process, the garage item,
  the security item.
- The thermostat's spinner is a spin button to a screen reader.
- The thermostat's setting box: 200 and Enter shows the range message, and
  after its OK the dialog is still there with the box's text selected and
  nothing applied; 75 and Enter then applies.
- Off the work area (openbox, 800 x 600): the console dragged by its title
  bar by (120, 90) comes back onto the work area; a dialog moved almost off
  the screen (31 x 31 pixels left) comes fully into view at a click on the
  locked console.

Usage: keyboard_desktop.py HOUSE_CONSOLE [openbox|mutter]   (exit 77: cannot run here)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x_desktop as xd  # noqa: E402

checks = xd.Checks()
ROOM = "Kitchen"
# The Kitchen's state at start: every appliance off, the coffee brewed. Per
# dialog: the widget, the title, the key that moves the group's selection
# from the present state, the item it selects and the statement applied.
DIALOGS = (
    ("heating and air conditioning", "Thermostat Controls", "Down", "Heat", " on heat  kitchen "),
    ("fan", "Fan Control", "Down", "On", " fan on  kitchen "),
    ("music", "Music Control", "Up", "Music On", " on music  kitchen "),
    ("computer", "Computer Control", "Up", "On", " on computer  kitchen "),
)


class Keyboard:
    def __init__(self, desktop, program):
        self.d = desktop
        self.p = program
        # mutter's seat drops the first key of a new remote session: a
        # Shift that changes nothing opens it.
        if desktop.wm == "mutter":
            desktop.key("shift")

    def focused_in(self, node):
        return xd.find_first(node, self.p.focused)

    def focused_name(self, node=None):
        found = self.focused_in(node or self.p.frame)
        return found.get_name() if found is not None else None

    def press(self, key, node=None, seconds=3):
        """A key, then the focus it moved (or the same one, once settled)."""
        before = self.focused_name(node)
        self.d.key(key)
        try:
            xd.wait_for("the focus to move", lambda: self.focused_name(node) not in (None, before), seconds)
        except xd.Failure:
            pass
        return self.focused_name(node)

    KINDS = ("heating and air conditioning", "fan", "music", "computer", "coffee pot")

    def walk_to(self, name):
        """Up or Down to the room's row, then Left or Right along it to the
        widget."""
        wanted = self.KINDS.index(name[len(ROOM) + 1:])
        for _ in range(24):
            now = self.focused_name()
            if now == name:
                return True
            if now is not None and now.startswith(ROOM + " "):
                self.press("Right" if self.KINDS.index(now[len(ROOM) + 1:]) < wanted else "Left")
            elif now is not None and now.startswith(("Basketball", "Pool", "Dining")):
                self.press("Up")
            else:
                self.press("Down")
        return self.focused_name() == name

    def new_commands(self, before):
        return [line for line in self.p.log_lines()[len(before):] if line.startswith("User command: ")]

    def back_to_line(self, when):
        self.d.key("Escape")
        checks.true(f"Escape {when} gives the command line the keyboard",
                    self.wait(lambda: self.p.focused(self.p.line)), f"focus on {self.focused_name()!r}")

    def wait(self, probe, seconds=xd.PATIENCE):
        try:
            xd.wait_for("a state", probe, seconds)
        except xd.Failure:
            return False
        return True

    # -- the way in ---------------------------------------------------------
    def announced(self):
        description = self.p.line.get_description()
        checks.true("the command line's description names F6 and the arrow keys",
                    "F6" in description and "arrow keys" in description and "Escape" in description, description)
        checks.true("the command line's description gives an example and the help key",
                    "on kitchen fan" in description and "F1" in description, description)
        window = self.p.frame.get_description()
        checks.true("the console window's description names F6, the arrow keys and Escape",
                    "F6" in window and "arrow keys" in window and "Escape" in window, window)

    def tab_order(self):
        self.d.activate(self.p.console)
        self.p.click(self.p.line)
        self.wait(lambda: self.p.focused(self.p.line))
        stops = [self.focused_name()]
        for _ in range(4):
            stops.append(self.press("Tab", seconds=15))
        checks.check("the console's Tab order", stops,
                     ["Command line", "Process Command Line", "Closed", "Enabled", "Command line"])

    def walk(self):
        self.d.activate(self.p.console)
        self.p.click(self.p.line)
        self.wait(lambda: self.p.focused(self.p.line))
        for keys in ("F6", "ctrl+Down"):
            self.d.key(keys)
            checks.true(f"{keys} moves the keyboard onto the room panels",
                        self.wait(lambda: (self.focused_name() or "").endswith("heating and air conditioning")),
                        f"focus on {self.focused_name()!r}")
            self.back_to_line(f"after {keys}")
        # The arrows walk by rows and columns.
        self.d.key("F6")
        self.wait(lambda: self.focused_name() == "Bedroom 1 heating and air conditioning")
        checks.check("Right from Bedroom 1's heating", self.press("Right"), "Bedroom 1 fan")
        checks.check("Down from Bedroom 1's fan", self.press("Down"), "Bedroom 2 fan")
        checks.check("Left from Bedroom 2's fan", self.press("Left"), "Bedroom 2 heating and air conditioning")
        checks.check("Up from Bedroom 2's heating", self.press("Up"), "Bedroom 1 heating and air conditioning")
        self.back_to_line("from the walk")

        for widget, title, key, item, statement in DIALOGS:
            self.dialog(widget, title, key, item, ["User command: " + statement], "space")
        self.coffee()

    def dialog(self, widget, title, key, item, wanted, opener):
        before = self.p.log_lines()
        self.d.key("F6")
        name = f"{ROOM} {widget}"
        checks.true(f"the walk reaches {name!r}", self.walk_to(name), f"focus on {self.focused_name()!r}")
        self.d.key(opener)
        window = self.d.find_window(title)
        node = xd.wait_for(f"{title!r} on the bus", lambda: self.p.window(title))
        xd.wait_for(f"{title!r} with the keyboard", lambda: self.d.focus() == window)
        # Apply has the keyboard; Tab, Tab: the group's selected item; the
        # arrow changes the selection; Shift+Tab twice: Apply again.
        self.press("Tab", node)
        self.press("Tab", node)
        self.press(key, node)
        target = self.p.control(item, xd.Atspi.Role.RADIO_BUTTON, node)
        checks.true(f"{title}: {key} selects {item!r}", self.wait(lambda: self.p.checked(target), 5))
        self.press("shift+Tab", node)
        checks.check(f"{title}: Shift+Tab twice from the group reaches", self.press("shift+Tab", node), "Apply")
        self.d.key("Return")
        checks.true(f"{title}: Enter on Apply closes it",
                    self.wait(lambda: not self.d.viewable(window)))
        checks.true(f"{title}: the statement in the log",
                    self.wait(lambda: self.new_commands(before) == wanted, 10), f"{self.new_commands(before)}")
        checks.check(f"{title}: the keyboard is back on the widget", self.wait(
            lambda: self.focused_name() == f"{ROOM} {widget}", 10), True)
        self.back_to_line(f"after {title}")

    def coffee(self):
        before = self.p.log_lines()
        self.d.key("ctrl+Down")
        checks.true("the walk reaches the Kitchen's coffee pot", self.walk_to(f"{ROOM} coffee pot"),
                    f"focus on {self.focused_name()!r}")
        self.d.key("Return")
        window = self.d.find_window("Coffee Control")
        node = xd.wait_for("the coffee dialog on the bus", lambda: self.p.window("Coffee Control"))
        xd.wait_for("the coffee dialog with the keyboard", lambda: self.d.focus() == window)
        # The buttons in the order they stand: Tab from Make Fresh Pot (the
        # first focus) reaches No change, then Clean Pot, then Make Fresh Pot.
        order = [self.press("Tab", node) for _ in range(3)]
        checks.check("Coffee Control: Tab follows the screen", order, ["No change", "Clean Pot", "Make Fresh Pot"])
        self.d.key("Return")
        checks.true("Coffee Control: Enter on Make Fresh Pot closes it", self.wait(lambda: not self.d.viewable(window)))
        checks.true("Coffee Control: the statement in the log",
                    self.wait(lambda: self.new_commands(before) == ["User command: kitchen brew coffee"], 10),
                    f"{self.new_commands(before)}")
        self.back_to_line("after Coffee Control")

    # -- the thermostat's Enter ---------------------------------------------
    def thermostat_enter(self):
        title = "Thermostat Controls"
        before = self.p.log_lines()
        self.d.key("F6")
        self.walk_to(f"{ROOM} heating and air conditioning")
        self.d.key("space")
        window = self.d.find_window(title)
        node = xd.wait_for("the thermostat on the bus", lambda: self.p.window(title))
        xd.wait_for("the thermostat with the keyboard", lambda: self.d.focus() == window)
        spinner = self.p.control("Step thermostat setting", None, node)
        checks.check("the setting's spinner, as a screen reader meets it", spinner.get_role(),
                     xd.Atspi.Role.SPIN_BUTTON)
        box = self.p.control("Thermostat setting in degrees F", None, node)
        for _ in range(8):
            if self.p.focused(box):
                break
            self.press("Tab", node)
        checks.true("Tab reaches the setting box", self.p.focused(box))
        self.d.key("ctrl+a")
        self.d.type("200")
        self.wait(lambda: xd.text_of(box) == "20", 5)
        self.d.key("Return")
        message = self.d.find_window("House Console")
        checks.true("Enter on 20 (200 cut to the box's two characters) shows the range message",
                    message is not None)
        self.d.key("Return")
        checks.true("the range message closes", self.wait(lambda: not self.d.viewable(message), 10))
        checks.true("the thermostat stays open", xd.settles(lambda: self.d.viewable(window), 1.5))
        checks.true("the setting box has the keyboard again", self.wait(lambda: self.p.focused(box), 10))
        selected = xd.Atspi.Text.get_selection(box, 0) if xd.Atspi.Text.get_n_selections(box) > 0 else None
        checks.true("the box's text is selected, to type over it",
                    selected is not None and selected.end_offset - selected.start_offset == len(xd.text_of(box)) > 0,
                    f"selection {selected and (selected.start_offset, selected.end_offset)}, text {xd.text_of(box)!r}")
        checks.check("no statement after the refused Enter", self.new_commands(before), [])
        self.d.type("75")
        self.wait(lambda: xd.text_of(box) == "75", 5)
        self.d.key("Return")
        checks.true("75 and Enter apply and close the thermostat", self.wait(lambda: not self.d.viewable(window)))
        checks.true("... with the new setting", self.wait(
            lambda: self.new_commands(before) == ["User command:  kitchen  heat set 75"], 10),
            f"{self.new_commands(before)}")
        self.back_to_line("after the thermostat")


def keyboard_session(program_path, wm):
    desktop = xd.Desktop(wm, 1280, 800).start()
    program = None
    try:
        program = xd.Program(desktop, program_path)
        keyboard = Keyboard(desktop, program)
        keyboard.announced()
        keyboard.tab_order()
        keyboard.walk()
        keyboard.thermostat_enter()
        checks.true(f"{wm}: house-console still running", program.running())
    except xd.Failure as error:
        checks.true(f"{wm}: {error}", False)
        desktop.show_logs()
    finally:
        if program is not None:
            program.stop()
        desktop.stop()


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


def off_screen(program_path, wm):
    desktop = xd.Desktop(wm, 800, 600).start()
    program = None
    try:
        program = xd.Program(desktop, program_path)
        area = desktop.workarea()
        xd.wait_for("the console on the work area", lambda: desktop.frame(program.console) == area)
        # A drag of the title bar by (120, 90), as the hand makes it.
        x, y, w, _ = desktop.frame(program.console)
        _, top, _, _ = desktop.geometry(program.console)
        grip = (x + w // 2, y + (top - y) // 2)
        desktop.xdotool("mousemove", "--sync", str(grip[0]), str(grip[1]))
        desktop.xdotool("mousedown", "1")
        for step in range(1, 7):
            desktop.xdotool("mousemove", "--sync", str(grip[0] + 20 * step), str(grip[1] + 15 * step))
        moved = desktop.frame(program.console)
        desktop.xdotool("mouseup", "1")
        checks.true("the drag moved the console off its place", moved[:2] != area[:2], f"frame {moved}")
        checks.true("the console comes back onto the work area once the drag is over",
                    Keyboard(desktop, program).wait(lambda: desktop.frame(program.console) == area, 10),
                    f"frame {desktop.frame(program.console)}, work area {area}")
        checks.true("the Process button lies inside the work area", inside(xd.extents(program.process_button), area),
                    f"{xd.extents(program.process_button)}")

        # A dialog moved almost off the screen, 31 x 31 pixels of it left.
        desktop.activate(program.console)
        program.click(program.control(f"{ROOM} fan", xd.Atspi.Role.PUSH_BUTTON))
        dialog = desktop.find_window("Fan Control")
        xd.wait_for("the fan dialog framed", lambda: desktop.frame(dialog)[2] > 0)
        fx, fy, fw, fh = desktop.frame(dialog)
        desktop.xdotool("windowmove", str(dialog), str(desktop.width - 31), str(desktop.height - 31))
        xd.wait_for("the dialog moved away", lambda: desktop.frame(dialog)[0] >= desktop.width - 40)
        program.click(program.line)
        checks.true("a click on the locked console brings the dialog fully onto the work area",
                    Keyboard(desktop, program).wait(lambda: inside(desktop.frame(dialog), area), 10),
                    f"dialog frame {desktop.frame(dialog)}, work area {area}")
        checks.true("... with the keyboard", Keyboard(desktop, program).wait(lambda: desktop.focus() == dialog, 10))
        desktop.key("Escape")
    except xd.Failure as error:
        checks.true(f"{desktop.wm}: off the work area: {error}", False)
        desktop.show_logs()
    finally:
        if program is not None:
            program.stop()
        desktop.stop()


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    wm = sys.argv[2] if len(sys.argv) == 3 else "openbox"
    tools = ["xprop", "xwininfo", "xdotool", "dbus-run-session"]
    tools += ["mutter", "Xwayland"] if wm == "mutter" else ["Xvfb", "openbox"]
    xd.require(*tools)
    status = xd.in_own_session(__file__)
    if status is not None:
        return status
    keyboard_session(sys.argv[1], wm)
    # mutter keeps windows on the screen itself: neither XTEST's drag of the
    # title bar nor a request to move the dialog off it gets past its
    # constraints, so the case arises under openbox alone.
    if wm == "openbox":
        off_screen(sys.argv[1], wm)
    return checks.summary(f"keyboard-desktop ({wm})")


if __name__ == "__main__":
    sys.exit(main())
