# Times quenlark-count.exe on a Windows machine: a tree of many small files in many folders,
# counted warm several times with one, four and the default number of threads. Runs anywhere
# PowerShell 5 or later does; wine cannot stand in, since its file system is Linux's.
# Usage: powershell -ExecutionPolicy Bypass -File windows_bench.ps1
#            [-Counter <quenlark-count.exe>] [-Tree <folder>] [-Folders 2000] [-Files 50] [-Runs 5]
param(
    [string]$Counter = (Join-Path $PSScriptRoot "quenlark-count.exe"),
    [string]$Tree = (Join-Path $env:TEMP "quenlark-bench-tree"),
    [int]$Folders = 2000,
    [int]$Files = 50,
    [int]$Runs = 5
)
$ErrorActionPreference = "Stop"
if (-not (Test-Path $Counter)) { throw "no counter at $Counter (give -Counter)" }

# The tree is made once and kept, so later runs time the same files.
$stamp = Join-Path $Tree ".made-$Folders-$Files"
if (-not (Test-Path $stamp)) {
    Write-Host "making $Tree ($Folders folders of $Files files)"
    Remove-Item -Recurse -Force $Tree -ErrorAction SilentlyContinue
    $exts = "txt", "cpp", "h", "png", "jpg", "dll", "ini", "md"
    for ($d = 0; $d -lt $Folders; $d++) {
        $dir = Join-Path $Tree ("d{0:D3}\s{1:D4}" -f ($d % 100), $d)
        New-Item -ItemType Directory -Force $dir | Out-Null
        for ($f = 0; $f -lt $Files; $f++) {
            [IO.File]::WriteAllBytes((Join-Path $dir ("f$f." + $exts[$f % $exts.Length])),
                                     [byte[]]::new(($d * 31 + $f * 97) % 4096))
        }
    }
    New-Item -ItemType File $stamp | Out-Null
}

# A first count warms the file system's caches; the timed ones follow.
& $Counter $Tree | Out-Null
foreach ($threads in @(1, 4, 0)) {
    $opts = if ($threads -gt 0) { @("-j", "$threads") } else { @() }
    $times = @()
    for ($r = 0; $r -lt $Runs; $r++) {
        $watch = [Diagnostics.Stopwatch]::StartNew()
        $out = & $Counter @opts $Tree
        $watch.Stop()
        if ($LASTEXITCODE -ne 0) { throw "the counter failed ($LASTEXITCODE)" }
        $times += $watch.Elapsed.TotalSeconds
    }
    $sorted = $times | Sort-Object
    $median = $sorted[[int][Math]::Floor($sorted.Count / 2)]
    $entries = $Folders * ($Files + 1)
    $label = if ($threads -gt 0) { "$threads threads" } else { "default threads" }
    "{0,-16} median {1:N3} s, best {2:N3} s, {3:N0} entries/s   (last line: {4})" -f `
        $label, $median, $sorted[0], ($entries / $median), $out[-1]
}
