#!/usr/bin/python3
"""A demo data server that breaks every download off: after --cut-after bytes of a file it
closes the client's control and data connections, as a server that crashes or loses its line
would. Same arguments and first line as scripts/demo-server."""
import logging
import os
import sys
import types

from pyftpdlib.handlers import DTPHandler, FTPHandler

here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "..", "..", "scripts", "demo-server")
# The demo server's script has no .py name to import it by: its code is run into a module of
# its own, whose server setup this script reuses.
demo = types.ModuleType("demo_server")
with open(script, encoding="utf-8") as source:
    exec(compile(source.read(), script, "exec"), demo.__dict__)


def main():
    parser = demo.parse_arguments(sys.argv[1:], __doc__)
    parser.add_argument("--cut-after", type=int, required=True)
    args = parser.parse_args()
    limit = args.cut_after

    class CutDTPHandler(DTPHandler):
        def push_with_producer(self, producer):
            dtp = self

            class Cut:
                sent = 0

                def more(self):
                    if Cut.sent >= limit:
                        # The whole session goes, without a reply on the control line.
                        dtp.cmd_channel.close()
                        return b""
                    data = producer.more()[: limit - Cut.sent]
                    Cut.sent += len(data)
                    return data

            DTPHandler.push_with_producer(self, Cut())

    class CutHandler(FTPHandler):
        dtp_handler = CutDTPHandler
        use_sendfile = False

    logging.basicConfig(level=logging.CRITICAL)
    demo.serve(demo.make_server(args.root, args.user, args.password, args.port, CutHandler,
                               args.auth_failed_delay))


if __name__ == "__main__":
    main()
