"""What the station benchmarks share: monitor lines to feed, a configured data directory to
start from, a private Xvfb screen for runs in a window, and the process figures read from
/proc."""
import os
import subprocess
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(os.path.dirname(TOP), "shared", "corpus")
CLK_TCK = os.sysconf("SC_CLK_TCK")


def corpus_lines():
    lines = []
    if os.path.isdir(CORPUS):
        for name in sorted(os.listdir(CORPUS)):
            if not name.endswith(".txt") or name == "robustness.txt":
                continue
            with open(os.path.join(CORPUS, name), "rb") as f:
                for raw in f.read().split(b"\n"):
                    raw = raw.rstrip(b"\r")
                    if not raw or any(b < 32 for b in raw) or b">" not in raw:
                        continue
                    lines.append(raw)
    if lines:
        return lines, "corpus"
    # Our own traffic: plain positions, status texts and messages from a few hundred stations.
    for i in range(3000):
        call = "N%dXY%s" % (i % 10, chr(65 + i % 26))
        lat = "%02d%05.2fN" % (30 + i % 15, (i * 7) % 6000 / 100)
        lon = "%03d%05.2fW" % (70 + i % 40, (i * 13) % 6000 / 100)
        kind = i % 3
        if kind == 0:
            data = "!%s/%s>moving %d" % (lat, lon, i)
        elif kind == 1:
            data = ">status text number %d" % i
        else:
            data = ":N0DEMO   :hello %d{%d" % (i, i % 100)
        lines.append(("%s>ZOL844,WIDE2-1:%s" % (call, data)).encode())
    return lines, "generated"


def make_template(zolt):
    """A configured station's data directory: the first-run answers saved, beeps off."""
    keys = os.path.join(TOP, "scripts", "first-run.keys")
    data = tempfile.mkdtemp(prefix="zolt-feed-template-")
    subprocess.run([zolt, "--headless", "--data", data, "--keys", keys, "--run-for", "20",
                    "--tnc", "none", "--clock", "sim"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    config = os.path.join(data, "CFIG843.ZOL")
    with open(config, "rb") as f:
        rows = f.read().split(b"\r\n")
    # Row 20 holds the beeps flag first: beeps off, so that no Morse cue holds the station.
    fields = rows[19].split(b",")
    fields[0] = b"-1"
    rows[19] = b",".join(fields)
    with open(config, "wb") as f:
        f.write(b"\r\n".join(rows))
    return data


def proc_cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def proc_status(pid):
    out = {}
    with open("/proc/%d/status" % pid) as f:
        for row in f:
            key, _, value = row.partition(":")
            out[key] = value.strip()
    return out


class Xvfb:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp"], pass_fds=(w,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.display = ":" + f.readline().strip()

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def proc_wakeups(pid):
    """Times any thread of the process went to sleep and was woken again, since it started."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for row in f:
                    if row.startswith("voluntary_ctxt_switches:"):
                        total += int(row.split()[1])
        except FileNotFoundError:
            pass
    return total
