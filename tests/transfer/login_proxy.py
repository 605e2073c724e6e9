#!/usr/bin/python3
"""An FTP proxy for tests, on 127.0.0.1, that takes the login by one of the six schemes of
the transfer window and then relays the control connection to the server named in it.

Prints its address as ftp://127.0.0.1:PORT on the first line, like scripts/demo-server. Data
connections are not relayed: the client opens them to the proxy's host with the port the
server named, which on 127.0.0.1 is the server itself.
"""

import argparse
import socket
import threading


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scheme", type=int, required=True)
    parser.add_argument("--proxy-user", required=True)
    parser.add_argument("--proxy-password", required=True)
    # Scheme 2 names only the proxy's account; the proxy logs in to the server with this one.
    parser.add_argument("--remote-user", default="")
    # The demo server's own arguments (port, root, account) are taken and left unused, so
    # that tests start both alike.
    return parser.parse_known_args()[0]


class Refused(Exception):
    pass


class Session:
    def __init__(self, client, args):
        self.client = client
        self.reader = client.makefile("rb")
        self.args = args

    def send(self, line):
        self.client.sendall(line.encode() + b"\r\n")

    def command(self, verb):
        line = self.reader.readline().decode().rstrip("\r\n")
        if not line.upper().startswith(verb + " "):
            raise Refused("503 Expected " + verb)
        return line[len(verb) + 1:]

    def check_proxy(self, user, password=None):
        if user != self.args.proxy_user:
            raise Refused("530 Unknown proxy user")
        if password is not None and password != self.args.proxy_password:
            raise Refused("530 Proxy login incorrect")

    def login(self):
        scheme = self.args.scheme
        if scheme == 6:
            user = self.command("USER")
            self.send("331 Proxy password required")
            self.check_proxy(user, self.command("PASS"))
            self.send("230 Proxy login accepted")
        user = self.command("USER")
        if scheme in (1, 6):
            remote_user, server = user.split("@", 1)
        elif scheme == 2:
            proxy_user, server = user.split("@", 1)
            self.check_proxy(proxy_user)
            remote_user = self.args.remote_user
        elif scheme == 3:
            remote, proxy_user = user.rsplit(" ", 1)
            self.check_proxy(proxy_user)
            remote_user, server = remote.split("@", 1)
        elif scheme == 4:
            proxy_user, remote_user, server = user.split("@", 2)
        else:
            remote_user, proxy_user, server = user.split("@", 2)
        self.send("331 Password required")
        password = self.command("PASS")
        if scheme == 4:
            proxy_password, password = password.split("@", 1)
            self.check_proxy(proxy_user, proxy_password)
        elif scheme == 5:
            password, proxy_password = password.rsplit("@", 1)
            self.check_proxy(proxy_user, proxy_password)
        host, port = server.rsplit(":", 1) if ":" in server else (server, "21")
        return remote_user, password, host, int(port)

    def run(self):
        self.send("220 Test proxy ready")
        try:
            user, password, host, port = self.login()
        except Refused as refusal:
            self.send(str(refusal))
            return
        except ValueError:
            self.send("501 Login line not understood")
            return
        server = socket.create_connection((host, port))
        replies = server.makefile("rb")
        greeting = read_reply(replies)
        if not greeting.startswith(b"220"):
            self.client.sendall(greeting)
            return
        server.sendall(("USER %s\r\n" % user).encode())
        reply = read_reply(replies)
        if reply.startswith(b"331"):
            server.sendall(("PASS %s\r\n" % password).encode())
            reply = read_reply(replies)
        self.client.sendall(reply)
        if not reply.startswith(b"230"):
            return
        pump = threading.Thread(target=copy, args=(replies, self.client), daemon=True)
        pump.start()
        copy(self.reader, server)
        pump.join(5)


def read_reply(reader):
    first = reader.readline()
    reply = first
    if first[3:4] == b"-":
        while True:
            line = reader.readline()
            reply += line
            if not line or (line[:3] == first[:3] and line[3:4] == b" "):
                break
    return reply


def copy(source, target):
    try:
        while True:
            chunk = source.read1(65536)
            if not chunk:
                break
            target.sendall(chunk)
        target.shutdown(socket.SHUT_WR)
    except OSError:
        pass


def serve(client, args):
    with client:
        try:
            Session(client, args).run()
        except OSError:
            pass


def main():
    args = parse_args()
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("ftp://127.0.0.1:%d" % listener.getsockname()[1], flush=True)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client, args), daemon=True).start()


if __name__ == "__main__":
    main()
