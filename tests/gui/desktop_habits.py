#!/usr/bin/python3
"""The real house-console's desktop habits under a real window manager
(openbox on Xvfb), with the user's input through XTEST and the windows read
as the window manager (xprop) and a screen reader (AT-SPI) see them:

- a device dialog is transient for the console; minimising the console
  takes the dialog along, and restoring it brings both back;
- minimising the dialog takes the console along (openbox minimises a
  transient window's whole family), so the console is never left locked
  without its dialog; activating the console brings the dialog back (no
  _NET_WM_STATE_HIDDEN) with the keyboard: the keys typed next land in it;
- a click on the locked console, and a click on its title bar, give the
  keyboard back to the dialog;
- Escape and Enter in all seven windows: Escape leaves each dialog and help
  screen without a statement; Enter presses the focused button (Apply after
  a change, Cancel, the coffee pot's buttons, the help screens' buttons);
- Tab enters the garage-door and security groups on their selected item,
  and Space there changes nothing.

Usage: desktop_habits.py HOUSE_CONSOLE   (exit 77: cannot run here)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x_desktop as xd  # noqa: E402

ROOM = "Kitchen"
ROOM_PART = " kitchen "
checks = xd.Checks()


class Habits:
    def __init__(self, desktop, program):
        self.d = desktop
        self.p = program

    # -- helpers --
    def open_dialog(self, widget, title):
        self.d.activate(self.p.console)
        self.p.click(self.p.control(f"{ROOM} {widget}", xd.Atspi.Role.PUSH_BUTTON))
        window = self.d.find_window(title)
        node = xd.wait_for(f"{title!r} on the bus", lambda: self.p.window(title))
        xd.wait_for(f"{title!r} with the keyboard", lambda: self.d.focus() == window)
        return window, node

    def closed(self, window):
        """Hidden by the program, not minimised."""
        try:
            xd.wait_for("the window to go", lambda: not self.d.viewable(window) and not self.d.hidden(window))
        except xd.Failure:
            return False
        return True

    def focused_control(self, window_node):
        return xd.find_first(window_node, self.p.focused)

    def tab_to(self, window_node, name):
        """Tab (forwards) until the named button has the keyboard."""
        target = self.p.control(name, xd.Atspi.Role.PUSH_BUTTON, window_node)
        for _ in range(12):
            if self.p.focused(target):
                return True
            before = self.focused_control(window_node)
            self.d.key("Tab")
            try:
                xd.wait_for("the focus to move", lambda: self.focused_control(window_node) not in (None, before),
                            seconds=10)
            except xd.Failure:
                pass
        return self.p.focused(target)

    def new_lines(self, before):
        return self.p.log_lines()[len(before):]

    # -- the dialogs belong to the console --
    def ownership(self):
        dialog, _ = self.open_dialog("fan", "Fan Control")
        checks.check("Fan Control: WM_TRANSIENT_FOR is the console", self.d.transient_for(dialog), self.p.console)

        # Minimising the console (its window menu, a task bar) takes the dialog along.
        self.d.xdotool("windowminimize", str(self.p.console))
        checks.true("the console minimised", self.wait(lambda: self.d.hidden(self.p.console)))
        checks.true("Fan Control minimised with its console",
                    self.wait(lambda: self.d.hidden(dialog) or not self.d.viewable(dialog)),
                    f"_NET_WM_STATE {self.d.atoms(dialog, '_NET_WM_STATE')}")
        self.d.xdotool("windowactivate", str(self.p.console))
        checks.true("the console restored", self.wait(lambda: not self.d.hidden(self.p.console)))
        checks.true("Fan Control restored with its console",
                    self.wait(lambda: not self.d.hidden(dialog) and self.d.viewable(dialog)))

        # Minimising the dialog (openbox offers that on every window) takes
        # its console along, so the console is never left locked without
        # its dialog; the task bar or Alt+Tab brings both back, and the
        # keyboard goes to the dialog, which holds the console.
        self.d.xdotool("windowminimize", str(dialog))
        checks.true("minimising Fan Control minimises the console with it",
                    self.wait(lambda: self.d.hidden(dialog) and self.d.hidden(self.p.console)),
                    f"dialog {self.d.atoms(dialog, '_NET_WM_STATE')}, "
                    f"console {self.d.atoms(self.p.console, '_NET_WM_STATE')}")
        self.d.xdotool("windowactivate", str(self.p.console))
        checks.true("activating the console restores Fan Control (no _NET_WM_STATE_HIDDEN)",
                    self.wait(lambda: self.d.viewable(dialog) and not self.d.hidden(dialog)),
                    f"_NET_WM_STATE {self.d.atoms(dialog, '_NET_WM_STATE')}")
        checks.true("... and gives it the keyboard", settles_then(lambda: self.d.focus() == dialog, self.d),
                    f"focus on {self.d.focus()}, dialog {dialog}, console {self.p.console}")
        self.keys_land_in(dialog, "after the restore")

        # A click on the locked console, with the keyboard elsewhere: the
        # dialog comes back to the front with the keyboard.
        dialog, _ = self.open_dialog("fan", "Fan Control")
        self.d.xdotool("windowfocus", "--sync", str(self.p.console))
        self.p.click(self.p.line)
        checks.true("a click on the locked console gives Fan Control the keyboard",
                    settles_then(lambda: self.d.focus() == dialog, self.d),
                    f"focus on {self.d.focus()}, dialog {dialog}, console {self.p.console}")
        self.keys_land_in(dialog, "after a click on the console")

        # A click on the console's title bar while the dialog is open.
        dialog, _ = self.open_dialog("fan", "Fan Control")
        x, y, width, _ = self.d.frame(self.p.console)
        _, client_top, _, _ = self.d.geometry(self.p.console)
        self.d.click(x + width // 3, y + (client_top - y) // 2)
        checks.true("a click on the locked console's title bar leaves the keyboard with Fan Control",
                    settles_then(lambda: self.d.focus() == dialog, self.d),
                    f"focus on {self.d.focus()}, dialog {dialog}, console {self.p.console}")
        self.keys_land_in(dialog, "after a click on the console's title bar")

    def keys_land_in(self, dialog, when):
        """Keys typed now go to the dialog: its Escape closes it, and nothing
        reaches the console's command line."""
        before = self.p.log_lines()
        self.d.type("on kitchen fan")
        self.d.key("Escape")
        checks.true(f"keys typed {when} land in the dialog (Escape closes it)", self.closed(dialog))
        checks.check(f"the command line after the keys typed {when}", xd.text_of(self.p.line), "")
        checks.check(f"statements from the keys typed {when}", self.new_lines(before), [])

    def wait(self, probe):
        try:
            xd.wait_for("a state", probe)
        except xd.Failure:
            return False
        return True

    # -- Escape and Enter --
    def device_dialog(self, widget, title, group_items, statements):
        """Escape cancels after a change; Enter on Cancel cancels; Enter on
        Apply after the same change submits its statement."""
        for how in ("Escape", "Enter on Cancel", "Enter on Apply"):
            before = self.p.log_lines()
            dialog, node = self.open_dialog(widget, title)
            # Change the group's selection with a click on its other item.
            items = [self.p.control(name, xd.Atspi.Role.RADIO_BUTTON, node) for name in group_items]
            other = next(i for i, item in enumerate(items) if not self.p.checked(item))
            self.p.click(items[other])
            xd.wait_for(f"{group_items[other]!r} selected", lambda: self.p.checked(items[other]))
            if how == "Escape":
                self.d.key("Escape")
            else:
                button = "Cancel" if how == "Enter on Cancel" else "Apply"
                checks.true(f"{title}: Tab reaches {button}", self.tab_to(node, button))
                self.d.key("Return")
            checks.true(f"{title}: {how} closes it", self.closed(dialog))
            wanted = [] if how != "Enter on Apply" else ["User command: " + statements[other]]
            got = [line for line in self.new_lines(before) if line.startswith("User command: ")]
            checks.check(f"{title}: statements after {how}", got, wanted)

    def coffee(self):
        title = "Coffee Control"
        for how, wanted in (("Escape", []), ("Enter", ["User command: kitchen brew coffee"]),
                            ("Enter on Clean Pot", ["User command: kitchen clean coffee"])):
            before = self.p.log_lines()
            dialog, node = self.open_dialog("coffee pot", title)
            if how == "Escape":
                self.d.key("Escape")
            elif how == "Enter":
                # "Make Fresh Pot" has the keyboard at the opening.
                checks.true(f"{title}: Make Fresh Pot has the focus at the opening",
                            self.p.focused(self.p.control("Make Fresh Pot", xd.Atspi.Role.PUSH_BUTTON, node)))
                self.d.key("Return")
            else:
                checks.true(f"{title}: Tab reaches Clean Pot", self.tab_to(node, "Clean Pot"))
                self.d.key("Return")
            checks.true(f"{title}: {how} closes it", self.closed(dialog))
            got = [line for line in self.new_lines(before) if line.startswith("User command: ")]
            checks.check(f"{title}: statements after {how}", got, wanted)

    def help_screens(self):
        command_title, console_title = "Command System Help Screen", "Console System Help Screen"
        # F1 from the console; Escape leaves.
        self.d.activate(self.p.console)
        self.d.key("F1")
        window = self.d.find_window(command_title)
        xd.wait_for(f"{command_title!r} with the keyboard", lambda: self.d.focus() == window)
        self.d.key("Escape")
        checks.true(f"{command_title}: F1 opens it, Escape closes it", self.closed(window))
        # Shift+F1; Escape leaves.
        self.d.activate(self.p.console)
        self.d.key("shift+F1")
        window = self.d.find_window(console_title)
        xd.wait_for(f"{console_title!r} with the keyboard", lambda: self.d.focus() == window)
        self.d.key("Escape")
        checks.true(f"{console_title}: Shift+F1 opens it, Escape closes it", self.closed(window))

        # Enter presses the focused button: "Command Help Screen" first in
        # the console help's tab order, then "&Cancel" in the command help.
        self.d.activate(self.p.console)
        self.d.key("shift+F1")
        console_help = self.d.find_window(console_title)
        node = xd.wait_for("the console help on the bus", lambda: self.p.window(console_title))
        xd.wait_for(f"{console_title!r} with the keyboard", lambda: self.d.focus() == console_help)
        checks.true(f"{console_title}: Tab reaches Command Help Screen", self.tab_to(node, "Command Help Screen"))
        self.d.key("Return")
        command_help = self.d.find_window(command_title)
        checks.true(f"{console_title}: Enter on Command Help Screen shows the command help",
                    self.d.viewable(command_help))
        self.d.activate(command_help)
        node = xd.wait_for("the command help on the bus", lambda: self.p.window(command_title))
        checks.true(f"{command_title}: Tab reaches Cancel", self.tab_to(node, "Cancel"))
        self.d.key("Return")
        checks.true(f"{command_title}: Enter on Cancel closes it", self.closed(command_help))
        checks.true(f"{console_title}: stays open", self.d.viewable(console_help))
        self.d.activate(console_help)
        node = self.p.window(console_title)
        checks.true(f"{console_title}: Tab reaches Cancel", self.tab_to(node, "Cancel"))
        self.d.key("Return")
        checks.true(f"{console_title}: Enter on Cancel closes it", self.closed(console_help))

    # -- the radio groups' Tab stop --
    def radio_groups(self):
        self.d.activate(self.p.console)
        self.p.click(self.p.line)
        xd.wait_for("the command line with the keyboard", lambda: self.p.focused(self.p.line))
        garage = {name: self.p.control(name, xd.Atspi.Role.RADIO_BUTTON) for name in ("Open", "Closed")}
        security = {name: self.p.control(name, xd.Atspi.Role.RADIO_BUTTON) for name in ("Enabled", "Not active")}

        def tab_into(group):
            for _ in range(8):
                self.d.key("Tab")
                try:
                    return xd.wait_for("a group item with the keyboard",
                                       lambda: next((n for n, item in group.items() if self.p.focused(item)), None),
                                       seconds=3)
                except xd.Failure:
                    continue
            return None

        for statement, group, selected in ((None, garage, "Closed"), (None, security, "Enabled"),
                                           ("off security", security, "Not active")):
            if statement is not None:
                self.p.click(self.p.line)
                xd.wait_for("the command line with the keyboard", lambda: self.p.focused(self.p.line))
                self.d.type(statement)
                xd.wait_for("the statement typed", lambda: xd.text_of(self.p.line) == statement)
                self.p.click(self.p.process_button)
                xd.wait_for(f"{selected!r} selected", lambda: self.p.checked(group[selected]))
                self.p.click(self.p.line)
            label = f"after {statement!r}" if statement else "at start"
            before = self.p.log_lines()
            checks.check(f"Tab into the group {label} lands on", tab_into(group), selected)
            self.d.key("space")
            checks.true(f"Space on {selected!r} {label} changes nothing",
                        xd.settles(lambda: self.p.checked(group[selected]) and self.p.log_lines() == before, 1.5),
                        f"new log lines {self.new_lines(before)}")


def settles_then(probe, desktop, seconds=2.0):
    """The state holds once the window manager has had its say."""
    try:
        xd.wait_for("a state", probe, seconds=10)
    except xd.Failure:
        return False
    return xd.settles(probe, seconds)


def run(program_path):
    desktop = xd.Desktop("openbox", 1280, 800).start()
    program = None
    try:
        program = xd.Program(desktop, program_path)
        habits = Habits(desktop, program)
        habits.ownership()
        habits.device_dialog("heating and air conditioning", "Thermostat Controls", ("Off", "Heat"),
                             (" off heat " + ROOM_PART, " on heat " + ROOM_PART))
        habits.device_dialog("fan", "Fan Control", ("Off", "On"),
                             (" fan off " + ROOM_PART, " fan on " + ROOM_PART))
        habits.device_dialog("music", "Music Control", ("Music On", "Music Off"),
                             (" on music " + ROOM_PART, " off music " + ROOM_PART))
        habits.device_dialog("computer", "Computer Control", ("On", "Off"),
                             (" on computer " + ROOM_PART, " off computer " + ROOM_PART))
        habits.coffee()
        habits.help_screens()
        habits.radio_groups()
        checks.true("house-console still running", program.running())
    except xd.Failure as error:
        checks.true(str(error), False)
        desktop.show_logs()
    finally:
        if program is not None:
            program.stop()
        desktop.stop()
    return checks.summary("desktop-habit")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    xd.require("Xvfb", "openbox", "xprop", "xwininfo", "xdotool", "dbus-run-session")
    status = xd.in_own_session(__file__)
    if status is not None:
        return status
    return run(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
