#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/).

The seeds are small inputs that reach each target's deeper paths at once: a
parameter string as the panel writes it and with a status section, quote
records of the symbols the default market data knows, event sequences that
trigger, send, prompt and restart. Run it again after changing an input
layout; the files it writes are kept in the repository.
"""
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TASK_ID = b"6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b"


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def param(direct=b"1", step=b"200", pct=b"10", status=None, when=b"2024-01-02 09:00:00"):
    s = b"_#F00=1.00_#F01=" + when + b"_#F02=" + direct + b"_#F03=" + step + b"_#F04=" + pct + b"_#F05=" + TASK_ID
    if status is not None:
        s += b"_#F06=" + status
    return s


def param_seeds():
    t = "fuzz_param_string"
    write(t, "empty", b"\x00")
    write(t, "panel", b"\x00" + param())
    write(t, "status", b"\x00" + param(status=b"3,2024/01/02_09:00:00,10,101.5000,10,101.0000,"))
    write(t, "stock_status", b"\x01" + param(direct=b"0", status=b"2,x,1000,1.5,20,2.0000,"))
    write(t, "one_item", b"\x00" + param(status=b"3,a"))
    write(t, "count_only", b"\x00" + param(status=b"3"))
    write(t, "huge_count", b"\x06" + param(status=b"99999999999,t,5,1e308,-7,2.5,"))
    write(t, "beyond_total", b"\x00" + param(status=b"2,t,40,1.0,40,2.0,0,3.0,-5,4.0,"))
    write(t, "unit_zero", b"\x04" + param(status=b"1,t,3,1.0,"))
    write(t, "keys_mixed", b"\x00_#F03=5_#F00=1.00_#F03=7_#F6=x_#F05=id_#F06=1,t,2,3.0,_#F06=9,")
    write(t, "bad_time", b"\x00" + param(when=b"2024-02-31 24:00:00"))
    write(t, "early_time", b"\x00" + param(when=b"1970-01-01 07:59:59"))
    write(t, "spaced", b"\x07" + param(status=b"4,t,20,10.0,20,11.0,"))
    # The writer: choice, time (u32), step, percent, task id.
    write(t, "writer", b"\x80\x01" + struct.pack("<I", 1704157200) + b"\x03200" + b"\x0210" + TASK_ID)
    write(t, "writer_check", b"\x81\x02" + struct.pack("<i", -12345) + struct.pack("<I", 4000000000) + b"\x0199" + b"\x00" + b"x")


def record(rec_type=1, exchange=2, symbol=b"TXF", kind_a=1, part_a=b"", kind_b=1, part_b=b"", time=93000,
           price=17500, size_a=None, size_b=None, reserved=b"\x34\x00\x00\x00"):
    head = struct.pack("<Hh21siiiii4si", rec_type, exchange, symbol, kind_a,
                       len(part_a) if size_a is None else size_a, time, kind_b,
                       len(part_b) if size_b is None else size_b, reserved, price)
    assert len(head) == 53
    return head + part_a + part_b


def part_a_state(state=1, exchange_state=0, size=79):
    b = bytearray(size)
    b[4] = state & 0xFF
    b[11:15] = struct.pack("<i", exchange_state)
    return bytes(b)


def tick(volume, total, price=17500, seconds=34200):
    return struct.pack("<iiiiiiBi", seconds, price, volume, total, 0, 0, 0, 0)


def quote_seeds():
    t = "fuzz_quote_record"
    write(t, "txf_tick", record(part_a=part_a_state(), part_b=tick(250, 2500)))
    write(t, "stock_tick", record(exchange=1, symbol=b"2330", part_a=part_a_state(), part_b=tick(5, 2305, 60000), price=60000))
    write(t, "trade_only", record(rec_type=2, part_b=tick(5, 1400)))
    write(t, "new_day", record(rec_type=0, part_a=part_a_state(), part_b=tick(5, 9)))
    write(t, "settlement", record(part_a=part_a_state(state=52), part_b=tick(300, 2500)))
    write(t, "emerging", record(exchange=7, symbol=b"6999", part_a=part_a_state(state=0, exchange_state=11),
                                part_b=tick(300, 2500), price=12345))
    k2 = bytearray(part_a_state(size=188))
    k2[184:188] = struct.pack("<i", 4242)
    write(t, "kind2_volume", record(kind_a=2, part_a=bytes(k2), kind_b=0, size_b=0))
    k27 = bytearray(473)
    k27[4] = 1
    k27[9:13] = struct.pack("<i", 10)
    k27[37:41] = struct.pack("<i", 777)
    write(t, "kind27", record(kind_a=27, part_a=bytes(k27), part_b=tick(1, 2)))
    write(t, "short_parts", record(part_a=part_a_state(size=7), part_b=tick(1, 2)[:10]))
    write(t, "negative_sizes", record(part_a=part_a_state(), size_a=-1, part_b=tick(1, 2), size_b=-29))
    write(t, "kinds_out", record(kind_a=28, part_a=part_a_state(), kind_b=77, part_b=tick(1, 2)))
    write(t, "no_terminator", record(symbol=b"ABCDEFGHIJKLMNOPQRSTU", part_a=part_a_state(), part_b=tick(1, 2)))
    write(t, "options", record(symbol=b"TXO", part_a=part_a_state(), part_b=tick(0, 7, 123), price=123))
    write(t, "header_only", record())
    write(t, "truncated", record()[:20])


def event_seeds():
    t = "fuzz_task_events"
    tick_ = lambda flags, vol: bytes([0, flags, vol])
    send = lambda off=0: bytes([3, off])
    # Direct orders, 200 / 10: the example's triggers, sends, a restart.
    direct = bytes([0, 1]) + tick_(2, 2) + send() + tick_(2, 2) + tick_(2, 3) + bytes([8]) + send() + tick_(2, 2) + send()
    write(t, "direct", direct)
    # Prompts: confirm mode, answers by trigger id, a cancel, a restart.
    prompt = bytes([0, 0]) + tick_(2, 2) + tick_(2, 2) + bytes([6, 1]) + send() + bytes([7, 0]) + tick_(2, 5) + bytes([8]) + bytes([6, 0]) + send()
    write(t, "prompt", prompt)
    # Stop and start, the clock past midnight, a send with an older moment.
    night = bytes([0, 1]) + tick_(2, 2) + bytes([4, 5, 0, 2, 7, 2, 0]) + send(5) + send(0) + bytes([9]) + send() + bytes([9]) + send()
    write(t, "night", night)
    # A stock order in lots of 1000 and a chasing order.
    write(t, "stock", bytes([1, 1]) + tick_(3, 1) + send() + tick_(3, 9) + bytes([8]) + send())
    write(t, "chase", bytes([2, 3]) + tick_(2, 9) + send() + bytes([8]) + tick_(1, 200) + send())
    # Broken settings: infinite slice, a step of 0, a negative percent.
    write(t, "infinite", bytes([0, 13]) + tick_(2, 9) + bytes([8]) + send())
    write(t, "zero_step", bytes([0, 11]) + tick_(2, 9) + send())
    write(t, "negative_pct", bytes([0, 17]) + tick_(3, 9) + bytes([6, 0, 8]) + send())
    # Two prompts open: yes to the first, a send, no to the second.
    write(t, "two_prompts", bytes([0, 0]) + tick_(2, 2) + tick_(2, 2) + bytes([6, 2, 0]) + send() + bytes([7, 1]) + send())
    # Yes to the prompt of a stopped task, then the start and the send.
    write(t, "stopped_answer", bytes([0, 0]) + tick_(2, 2) + bytes([4, 6, 1]) + send() + bytes([5, 0]) + send())
    # Every lot in orders at once, refused, then a start.
    write(t, "refuse_start", bytes([0, 0]) + tick_(3, 1) + bytes([7, 1, 5, 0]) + send())
    # A damaged status string: count -5, orders of 50 lots, 20 at nan and
    # INT_MAX at 1e308; then the task's own restarts.
    damaged = bytes([10, 5, 3, 58, 0, 28, 1, 0x80]) + struct.pack("<i", 2147483647) + bytes([5])
    write(t, "damaged", bytes([0, 1]) + damaged + send() + tick_(2, 2) + send() + bytes([8]) + send() + tick_(2, 3) + send())
    write(t, "damaged_confirm", bytes([0, 0]) + damaged + send() + tick_(2, 1) + bytes([6, 1]) + send() + bytes([8]) + tick_(2, 1) + bytes([7, 1]) + send())
    rnd = random.Random(20240102)
    for i in range(4):
        write(t, "random%d" % i, bytes(rnd.randrange(256) for _ in range(160)))


if __name__ == "__main__":
    param_seeds()
    quote_seeds()
    event_seeds()
