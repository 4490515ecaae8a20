"""What the peer benchmarks share: running a command under /usr/bin/time -v
on chosen cores, and the generated data they convert.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"  # Debian's, with xlwt and openpyxl


def measure(command, cwd, cores, ok_codes=(0,)):
    """Runs `command` on `cores` under /usr/bin/time -v: (wall s, cpu s, peak MB, ok), ok when it
    exits with one of `ok_codes`."""
    # The wall time is taken here (/usr/bin/time gives hundredths of a
    # second): it includes starting /usr/bin/time itself, about a
    # millisecond, in every tool's figure alike.
    import time
    cpus = _pin(cores)
    t0 = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-v"] + command, cwd=cwd, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, errors="replace",
                         preexec_fn=lambda: os.sched_setaffinity(0, cpus))
    seconds = time.perf_counter() - t0
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    cpu = sum(float(m) for m in re.findall(r"(?:User|System) time \(seconds\): (\S+)", run.stderr))
    if run.returncode not in ok_codes:
        sys.stderr.write("failed (%d): %s\n%s\n" % (run.returncode, " ".join(command), run.stderr[-2000:]))
    return seconds, cpu, int(peak.group(1)) / 1024.0, run.returncode in ok_codes


def generate(work, label, rows, cols, unique):
    """The CP932 comma-separated file of `rows` x `cols` (peers_data.py), made once and kept in `work`."""
    path = os.path.join(work, "%s%s.csv" % (label, "-unique" if unique else ""))
    if not os.path.exists(path):
        print("generating %s ..." % path, flush=True)
        args = [PYTHON, os.path.join(HERE, "peers_data.py"), str(rows), str(cols), path + ".part"]
        subprocess.run(args + (["--unique"] if unique else []), check=True)
        os.rename(path + ".part", path)
    return path


def _pin(cores):
    cpus = set()
    for part in cores.split(","):
        a, _, b = part.partition("-")
        cpus.update(range(int(a), int(b or a) + 1))
    return cpus


def io_floor(source, output_bytes, work, cores, repeat=5):
    """The I/O any converter of `source` into a file of `output_bytes` does, on `cores`, best of
    `repeat`: (read s, copy s, write s, fsync s). read: the input from the page cache into one reused
    buffer; copy: the input into a new file beside it with copy_file_range (the converter's working
    copy); write: `output_bytes` written to a new file in 2 MiB pieces (into the page cache); fsync:
    that file's flush to the disk."""
    import time
    before = os.sched_getaffinity(0)
    os.sched_setaffinity(0, _pin(cores))
    piece = bytearray(2 << 20)
    best = None
    try:
        for _ in range(repeat):
            t0 = time.perf_counter()
            with open(source, "rb", buffering=0) as f:
                while f.readinto(piece):
                    pass
            t1 = time.perf_counter()
            copy = os.path.join(work, "floor-copy.tmp")
            fin, fout = os.open(source, os.O_RDONLY), os.open(copy, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
            while os.copy_file_range(fin, fout, 1 << 30):
                pass
            os.close(fin), os.close(fout)
            t2 = time.perf_counter()
            out = os.path.join(work, "floor-out.tmp")
            fd = os.open(out, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
            left = output_bytes
            view = memoryview(piece)
            while left > 0:
                left -= os.write(fd, view[:min(left, len(piece))])
            t3 = time.perf_counter()
            os.fsync(fd)
            os.close(fd)
            t4 = time.perf_counter()
            os.remove(copy), os.remove(out)
            run = (t1 - t0, t2 - t1, t3 - t2, t4 - t3)
            if best is None or sum(run) < sum(best):
                best = run
    finally:
        os.sched_setaffinity(0, before)
    return best


def quick_run(command, cwd, cores, repeat):
    """Best wall time of `repeat` runs of `command` on `cores`, timed from here (for runs of a few
    milliseconds, which /usr/bin/time rounds to 10 ms); the spawn's own cost is in every figure."""
    import time
    cpus = _pin(cores)
    best = None
    for _ in range(repeat):
        t0 = time.perf_counter()
        run = subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=lambda: os.sched_setaffinity(0, cpus))
        seconds = time.perf_counter() - t0
        if run.returncode != 0:
            sys.stderr.write("failed (%d): %s\n" % (run.returncode, " ".join(command)))
            return None
        best = seconds if best is None else min(best, seconds)
        for name in os.listdir(cwd):
            if name.endswith(".xls"):
                os.remove(os.path.join(cwd, name))
    return best
