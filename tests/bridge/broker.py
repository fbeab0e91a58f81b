"""A real Mosquitto broker for one test: Debian's own, on 127.0.0.1 at a free
port, with a configuration written for it, and a paho client that keeps
every message it hears. Nothing is mocked: the program under test, the
broker and the client talk over real sockets."""

import json
import os
import pwd
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

import paho.mqtt.client as mqtt


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(predicate, timeout=10.0, step=0.02):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


class Certificates:
    """A CA made here with openssl and a server certificate it signed for
    127.0.0.1; a second CA that signed nothing stands for a wrong one."""

    def __init__(self, folder):
        self.folder = folder
        self.ca = os.path.join(folder, "ca.pem")
        self.ca_key = os.path.join(folder, "ca.key")
        self.cert = os.path.join(folder, "server.pem")
        self.key = os.path.join(folder, "server.key")
        self.other_ca = os.path.join(folder, "other-ca.pem")
        run = lambda *args: subprocess.run(["openssl", *args], check=True, capture_output=True)
        run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=House test CA",
            "-keyout", self.ca_key, "-out", self.ca)
        run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Other CA",
            "-keyout", os.path.join(folder, "other-ca.key"), "-out", self.other_ca)
        csr = os.path.join(folder, "server.csr")
        run("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", self.key, "-out", csr)
        ext = os.path.join(folder, "san.ext")
        with open(ext, "w") as f:
            f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
        run("x509", "-req", "-in", csr, "-CA", self.ca, "-CAkey", self.ca_key, "-CAcreateserial", "-days", "2",
            "-extfile", ext, "-out", self.cert)


class Broker:
    """mosquitto -c <generated>; start() waits until it takes connections."""

    def __init__(self, users=None, tls=False, folder=None, nodelay=False, acl=None, queued=0):
        self.nodelay = nodelay
        # An access list, as the lines of mosquitto's acl_file.
        self.acl = acl
        # max_queued_messages: 0 (no bound) unless a test wants the broker's
        # own default behaviour.
        self.queued = queued
        self.folder = folder or tempfile.mkdtemp(prefix="house-broker-")
        self.port = free_port()
        self.users = users or {}
        self.certificates = Certificates(self.folder) if tls else None
        self.process = None
        self.log_path = os.path.join(self.folder, "broker.log")
        self._write_config()

    def _write_config(self):
        # Run as root, mosquitto would become the user "mosquitto", who cannot
        # read this test's private folder.
        lines = [f"listener {self.port} 127.0.0.1", "persistence false", f"user {pwd.getpwuid(os.getuid()).pw_name}",
                 # A burst of thousands of messages is the point of some tests.
                 f"max_queued_messages {self.queued}", "max_inflight_messages 0",
                 f"log_dest file {self.log_path}", "log_type error", "log_type warning"]
        if self.nodelay:
            # For timing: without it, the broker's Nagle waits for a client's
            # delayed ACK whenever two messages to it follow closely.
            lines.append("set_tcp_nodelay true")
        if self.users:
            password_file = os.path.join(self.folder, "passwords")
            with open(password_file, "w") as f:
                for user, password in self.users.items():
                    f.write(f"{user}:{password}\n")
            os.chmod(password_file, 0o600)
            subprocess.run(["mosquitto_passwd", "-U", password_file], check=True, capture_output=True)
            lines += ["allow_anonymous false", f"password_file {password_file}"]
        else:
            lines.append("allow_anonymous true")
        if self.acl is not None:
            acl_file = os.path.join(self.folder, "acl")
            with open(acl_file, "w") as f:
                f.write("\n".join(self.acl) + "\n")
            lines.append(f"acl_file {acl_file}")
        if self.certificates:
            lines += [f"cafile {self.certificates.ca}", f"certfile {self.certificates.cert}",
                      f"keyfile {self.certificates.key}"]
        self.config = os.path.join(self.folder, "mosquitto.conf")
        with open(self.config, "w") as f:
            f.write("\n".join(lines) + "\n")

    @property
    def url(self):
        return f"{'mqtts' if self.certificates else 'mqtt'}://127.0.0.1:{self.port}"

    def start(self):
        self.process = subprocess.Popen(["mosquitto", "-c", self.config], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

        def listening():
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.2):
                    return True
            except OSError:
                return False

        if not wait_for(listening, 10):
            raise RuntimeError("mosquitto did not start: " + open(self.log_path).read()
                               if os.path.exists(self.log_path) else "mosquitto did not start")
        return self

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    def client(self, topics=("#",), **kwargs):
        return Listener(self, topics, **kwargs)


class Listener:
    """A paho client on the broker that keeps (topic, payload, retain) of
    every message, in the order they came."""

    def __init__(self, broker, topics, user=None, password=None):
        self.messages = []
        # time.monotonic() of each message, in the same order.
        self.times = []
        self.lock = threading.Lock()
        self.client = mqtt.Client(client_id=f"test-{os.getpid()}-{id(self)}", clean_session=True)
        if user:
            self.client.username_pw_set(user, password)
        if broker.certificates:
            self.client.tls_set(ca_certs=broker.certificates.ca)
        self.client.on_message = self._on_message
        subscribed = threading.Event()
        self.client.on_subscribe = lambda *a: subscribed.set()
        self.client.connect("127.0.0.1", broker.port, 30)
        self.client.loop_start()
        self.client.subscribe([(t, 1) for t in topics])
        if not subscribed.wait(10):
            raise RuntimeError("no SUBACK")

    def _on_message(self, client, userdata, message):
        with self.lock:
            self.messages.append((message.topic, message.payload, message.retain))
            self.times.append(time.monotonic())

    def publish(self, topic, payload, retain=False):
        info = self.client.publish(topic, payload, qos=1, retain=retain)
        info.wait_for_publish()

    def taken(self):
        with self.lock:
            return list(self.messages)

    def clear(self):
        with self.lock:
            self.messages.clear()
            self.times.clear()

    def first_time(self, topic, payload):
        """When the first message with this topic and payload came, or None."""
        with self.lock:
            for (t, p, _), when in zip(self.messages, self.times):
                if t == topic and p == payload:
                    return when
        return None

    def on(self, topic):
        return [p for t, p, _ in self.taken() if t == topic]

    def last(self, topic):
        found = self.on(topic)
        return found[-1] if found else None

    def last_json(self, topic):
        payload = self.last(topic)
        return json.loads(payload) if payload is not None else None

    def wait_json(self, topic, predicate, timeout=10):
        def check():
            for payload in reversed(self.on(topic)):
                value = json.loads(payload)
                if predicate(value):
                    return value
            return None
        return wait_for(check, timeout)

    def wait_count(self, topic, count, timeout=10):
        return wait_for(lambda: len(self.on(topic)) >= count, timeout)

    def close(self):
        self.client.loop_stop()
        self.client.disconnect()


class ServedShell:
    """house-shell --mqtt on the broker, its input a pipe kept open."""

    def __init__(self, shell, broker, *extra, env=None, url=None):
        environment = dict(os.environ)
        environment.update(env or {})
        # Files, not pipes: a shell that answers thousands of statements must
        # never wait for the test to read them.
        self.out = tempfile.TemporaryFile()
        self.err = tempfile.TemporaryFile()
        self.process = subprocess.Popen([shell, "--mqtt", url or broker.url, *extra], stdin=subprocess.PIPE,
                                        stdout=self.out, stderr=self.err, env=environment)

    def stderr(self):
        self.err.seek(0)
        return self.err.read().decode(errors="replace")

    def stdout(self):
        self.out.seek(0)
        return self.out.read().decode(errors="replace")

    def send(self, line):
        self.process.stdin.write((line + "\n").encode())
        self.process.stdin.flush()

    def stop(self, sig=signal.SIGTERM, timeout=10):
        if self.process.poll() is None:
            self.process.send_signal(sig)
        self.process.wait(timeout)
        return self.process.returncode, self.stdout(), self.stderr()

    def wait(self, timeout=15):
        self.process.wait(timeout)
        return self.process.returncode, self.stdout(), self.stderr()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
