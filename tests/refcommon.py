"""What the reference scripts of the engine tests share.

A script in tests/<folder>/ imports it with

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
    from refcommon import f32
"""
import math
import struct


def f32(x):
    """The value a 32-bit float field keeps: the nearest float; beyond the largest float an
    infinity of the value's sign; infinities and NaN as they are."""
    x = float(x)
    if math.isnan(x) or math.isinf(x):
        return x
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)
