#!/usr/bin/env python3
"""Checks which devices a udev rules file acts on, and what it does to them.

    udev_rule_check.py RULES_FILE

Reads the rules as udev does (one rule a line, a backslash at the end continues it; match keys
with == and !=, patterns with * ? [] and | between alternatives; the parent keys SUBSYSTEMS,
DRIVERS, KERNELS and ATTRS{} all matched on one device of the chain from the device up) and runs
them over the devices below, each with the parent chain sysfs gives it. A key this checker does
not know fails the check rather than being guessed at.

Expected: the latency timer (ATTR{latency_timer}="1") is set on the port of every FTDI adapter
when it appears (add, or the driver's bind), and nothing is done to any other device or at any
other event.
"""
import fnmatch
import re
import sys

# Devices as sysfs shows them, the device first, then its parents. Attribute values as read from
# real adapters.
FT232R_USB = {"SUBSYSTEM": "usb", "KERNEL": "1-1", "DRIVER": "usb",
              "ATTR": {"idVendor": "0403", "idProduct": "6001", "manufacturer": "FTDI",
                       "product": "FT232R USB UART"}}
FT232R_IF = {"SUBSYSTEM": "usb", "KERNEL": "1-1:1.0", "DRIVER": "ftdi_sio",
             "ATTR": {"bInterfaceClass": "ff", "interface": "FT232R USB UART"}}
FT232R_PORT = {"SUBSYSTEM": "usb-serial", "KERNEL": "ttyUSB0", "DRIVER": "ftdi_sio",
               "ATTR": {"latency_timer": "16", "port_number": "0"}}
FT232R_TTY = {"SUBSYSTEM": "tty", "KERNEL": "ttyUSB0", "DRIVER": "", "ATTR": {"dev": "188:0"}}
FT2232H_USB = {"SUBSYSTEM": "usb", "KERNEL": "1-2", "DRIVER": "usb",
               "ATTR": {"idVendor": "0403", "idProduct": "6010", "manufacturer": "FTDI"}}
FT2232H_IF = {"SUBSYSTEM": "usb", "KERNEL": "1-2:1.1", "DRIVER": "ftdi_sio",
              "ATTR": {"bInterfaceClass": "ff"}}
FT2232H_PORT_B = {"SUBSYSTEM": "usb-serial", "KERNEL": "ttyUSB2", "DRIVER": "ftdi_sio",
                  "ATTR": {"latency_timer": "16", "port_number": "0"}}


def usb_serial_port(driver, vendor, product, kernel):
    usb = {"SUBSYSTEM": "usb", "KERNEL": "3-1", "DRIVER": "usb",
           "ATTR": {"idVendor": vendor, "idProduct": product}}
    interface = {"SUBSYSTEM": "usb", "KERNEL": "3-1:1.0", "DRIVER": driver, "ATTR": {}}
    port = {"SUBSYSTEM": "usb-serial", "KERNEL": kernel, "DRIVER": driver,
            "ATTR": {"port_number": "0"}}
    return [port, interface, usb]


DEVICES = {
    "FT232R port": [FT232R_PORT, FT232R_IF, FT232R_USB],
    "FT2232H second port": [FT2232H_PORT_B, FT2232H_IF, FT2232H_USB],
    "FT232R tty": [FT232R_TTY, FT232R_PORT, FT232R_IF, FT232R_USB],
    "FT232R interface": [FT232R_IF, FT232R_USB],
    "FT232R device": [FT232R_USB],
    "CP2102 port": usb_serial_port("cp210x", "10c4", "ea60", "ttyUSB1"),
    "PL2303 port": usb_serial_port("pl2303", "067b", "2303", "ttyUSB3"),
    "CH340 port": usb_serial_port("ch341-uart", "1a86", "7523", "ttyUSB4"),
    "CDC ACM tty": [
        {"SUBSYSTEM": "tty", "KERNEL": "ttyACM0", "DRIVER": "", "ATTR": {"dev": "166:0"}},
        {"SUBSYSTEM": "usb", "KERNEL": "3-2:1.0", "DRIVER": "cdc_acm",
         "ATTR": {"bInterfaceClass": "02"}},
        {"SUBSYSTEM": "usb", "KERNEL": "3-2", "DRIVER": "usb",
         "ATTR": {"idVendor": "2341", "idProduct": "0043"}}],
    "on-board serial port": [
        {"SUBSYSTEM": "tty", "KERNEL": "ttyS0", "DRIVER": "", "ATTR": {"type": "4"}},
        {"SUBSYSTEM": "pnp", "KERNEL": "00:01", "DRIVER": "serial", "ATTR": {}}],
}
ACTIONS = ("add", "bind", "change", "unbind", "remove")
FTDI_PORTS = {"FT232R port", "FT2232H second port"}
EXPECTED_ACTIONS = {"ATTR{latency_timer}": "1"}

KEY = re.compile(r'\s*([A-Z_]+)(?:\{([^}]*)\})?\s*(==|!=|\+=|-=|:=|=)\s*"((?:[^"\\]|\\.)*)"\s*,?')
DEVICE_KEYS = {"ACTION", "SUBSYSTEM", "DRIVER", "KERNEL", "ATTR"}
PARENT_KEYS = {"SUBSYSTEMS": "SUBSYSTEM", "DRIVERS": "DRIVER", "KERNELS": "KERNEL",
               "ATTRS": "ATTR"}


def read_rules(path):
    """The rules of the file: each a list of (key, argument, operator, value)."""
    rules, pending = [], ""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.endswith("\\"):
                pending += line[:-1]
                continue
            line, pending = pending + line, ""
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            keys, pos = [], 0
            while pos < len(line):
                m = KEY.match(line, pos)
                if not m:
                    if line[pos:].strip():
                        raise ValueError("%s:%d: cannot read %r" % (path, number, line[pos:]))
                    break
                keys.append(m.groups())
                pos = m.end()
            rules.append((number, keys))
    return rules


def matches(pattern, value):
    return any(fnmatch.fnmatchcase(value, alt) for alt in pattern.split("|"))


def device_value(device, key, argument, action):
    if key == "ACTION":
        return action
    if key == "ATTR":
        return device["ATTR"].get(argument)
    return device[key]


def key_holds(operator, pattern, value):
    found = value is not None and matches(pattern, value)
    return found if operator == "==" else not found


def apply(rules, chain, action):
    """What the rules assign to the device (first of chain) at the event ACTION."""
    assigned = {}
    for number, keys in rules:
        device_keys = [k for k in keys if k[2] in ("==", "!=") and k[0] not in PARENT_KEYS]
        parent_keys = [k for k in keys if k[2] in ("==", "!=") and k[0] in PARENT_KEYS]
        for key, argument, _, _ in device_keys:
            if key not in DEVICE_KEYS:
                raise ValueError("line %d: the check does not know the key %s" % (number, key))
        if not all(key_holds(op, pattern, device_value(chain[0], key, argument, action))
                   for key, argument, op, pattern in device_keys):
            continue
        if parent_keys and not any(
                all(key_holds(op, pattern, device_value(parent, PARENT_KEYS[key], argument,
                                                        action))
                    for key, argument, op, pattern in parent_keys)
                for parent in chain):
            continue
        for key, argument, op, value in keys:
            if op in ("==", "!="):
                continue
            if key not in ("ATTR", "ENV", "RUN", "MODE", "GROUP", "OWNER", "SYMLINK", "TAG"):
                raise ValueError("line %d: the check does not know the key %s" % (number, key))
            assigned["%s{%s}" % (key, argument) if argument else key] = value
    return assigned


def main():
    if len(sys.argv) != 2:
        print("usage: udev_rule_check.py RULES_FILE", file=sys.stderr)
        return 2
    try:
        rules = read_rules(sys.argv[1])
    except (OSError, ValueError) as error:
        print("FAIL: %s" % error, file=sys.stderr)
        return 1
    failures = 0
    for name, chain in DEVICES.items():
        for action in ACTIONS:
            try:
                got = apply(rules, chain, action)
            except ValueError as error:
                print("FAIL: %s" % error, file=sys.stderr)
                return 1
            wanted = EXPECTED_ACTIONS if name in FTDI_PORTS and action in ("add", "bind") else {}
            if got != wanted:
                print("FAIL: %s at %s: the rules do %s, expected %s" % (name, action, got, wanted),
                      file=sys.stderr)
                failures += 1
    if failures:
        return 1
    print("udev rule: latency timer 1 ms on FTDI ports at add and bind; %d other devices and "
          "events untouched" % (len(DEVICES) * len(ACTIONS) - len(FTDI_PORTS) * 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
