"""An independent WebSocket peer for one connection.

Without arguments it serves: it prints its port and then acts as the client's path says. With a URL
it connects there, has a ping answered, and makes a reload call. Either way its last line is the
code and the reason with which the connection was closed.
"""
import asyncio
import sys

import websockets


async def act(socket):
    _, script, *arguments = socket.path.split("/")
    if script == "send":
        await socket.send(bytes(int(arguments[0])))
    elif script == "close":
        await socket.close()
    elif script == "abort":
        socket.transport.abort()
    elif script == "garble":
        socket.transport.write(b"\xff\x00")
    async for message in socket:
        await (await socket.ping())
        # A response's opcode follows its request's.
        opcode = bytes([message[0] + (script == "answer")])
        await socket.send([opcode, message[1:1000], message[1000:]])


def report(socket):
    print(socket.close_code, socket.close_reason, flush=True)


async def serve():
    done = asyncio.Event()

    async def handle(socket):
        try:
            await act(socket)
        except websockets.ConnectionClosed:
            pass
        await socket.wait_closed()
        done.set()
        report(socket)

    async with websockets.serve(handle, "127.0.0.1", 0, max_size=None) as server:
        print(server.sockets[0].getsockname()[1], flush=True)
        await done.wait()


async def call(url):
    async with websockets.connect(url) as socket:
        await (await socket.ping())
        await socket.send([b"\x72\x00", b"\x0a\x02hi"])
        assert await socket.recv() == b"\x73\x00\xe2\x05\x02hi"
    report(socket)


asyncio.run(asyncio.wait_for(call(sys.argv[1]) if sys.argv[1:] else serve(), 60))
