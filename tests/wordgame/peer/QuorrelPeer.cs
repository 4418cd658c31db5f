// A stand-in for the app's script assembly: the same progress record types,
// compiled into an assembly named Assembly-CSharp, so that files produced by the
// platform's own serializers can be compared with ours.
//
//   write bin|xml <records.txt> <out>   build the records and serialize them
//   read  bin|xml <in> <records.txt>    deserialize and dump the records
//   bench <missions> <levels>           time the serializers in memory: reads
//                                       "<row> <rounds>" lines from stdin (rows
//                                       binary-save, binary-load, xml-save,
//                                       xml-load) and answers each with the
//                                       milliseconds per round
//   decode <in> <out>                   each line of <in> as Base64 and then UTF-8,
//                                       written back as the UTF-8 hex of the text, or "!"
//
// records.txt: one line per record, "M <ID> <isLocked 0/1>" for a mission and
// "L <ID> <isLocked 0/1> <starsNumber int> <bestTries as float bits>" for a
// level of the mission above it; "S <ID> <isLocked 0/1>" for a mission that
// shares the level list of the mission above it.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Xml.Serialization;

namespace Brightwell.Quorrel.Utility
{
    public class DataManager
    {
        [Serializable]
        public class MissionData
        {
            public int ID;
            public bool isLocked = true;
            public List<LevelData> levelsData = new List<LevelData>();
        }

        [Serializable]
        public class LevelData
        {
            public int ID;
            public bool isLocked = true;
            public StarsNumber starsNumber = StarsNumber.ZERO;
            public float bestTries = float.PositiveInfinity;

            public enum StarsNumber { ZERO, ONE, TWO, THREE }
        }
    }
}

namespace Okavel.Peer
{
    using Brightwell.Quorrel.Utility;

    public static class Program
    {
        static List<DataManager.MissionData> Parse(string path)
        {
            var list = new List<DataManager.MissionData>();
            foreach (var raw in File.ReadAllLines(path))
            {
                var p = raw.Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries);
                if (p.Length == 0) continue;
                if (p[0] == "M")
                {
                    var m = new DataManager.MissionData();
                    m.ID = int.Parse(p[1], CultureInfo.InvariantCulture);
                    m.isLocked = p[2] != "0";
                    list.Add(m);
                }
                else if (p[0] == "S")
                {
                    var m = new DataManager.MissionData();
                    m.ID = int.Parse(p[1], CultureInfo.InvariantCulture);
                    m.isLocked = p[2] != "0";
                    m.levelsData = list[list.Count - 1].levelsData;
                    list.Add(m);
                }
                else if (p[0] == "L")
                {
                    var l = new DataManager.LevelData();
                    l.ID = int.Parse(p[1], CultureInfo.InvariantCulture);
                    l.isLocked = p[2] != "0";
                    l.starsNumber = (DataManager.LevelData.StarsNumber)int.Parse(p[3], CultureInfo.InvariantCulture);
                    l.bestTries = BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(p[4], CultureInfo.InvariantCulture)), 0);
                    list[list.Count - 1].levelsData.Add(l);
                }
            }
            return list;
        }

        static string Dump(List<DataManager.MissionData> list)
        {
            var sb = new StringBuilder();
            foreach (var m in list)
            {
                if (m == null) { sb.Append("N\n"); continue; }
                sb.AppendFormat(CultureInfo.InvariantCulture, "M {0} {1}\n", m.ID, m.isLocked ? 1 : 0);
                if (m.levelsData == null) continue;
                foreach (var l in m.levelsData)
                {
                    if (l == null) { sb.Append("N\n"); continue; }
                    uint bits = BitConverter.ToUInt32(BitConverter.GetBytes(l.bestTries), 0);
                    sb.AppendFormat(CultureInfo.InvariantCulture, "L {0} {1} {2} {3}\n", l.ID, l.isLocked ? 1 : 0, (int)l.starsNumber, bits);
                }
            }
            return sb.ToString();
        }

        static void SaveBinary(List<DataManager.MissionData> list, string path)
        {
            using (var stream = File.Create(path))
                new BinaryFormatter().Serialize(stream, list);
        }

        static List<DataManager.MissionData> LoadBinary(string path)
        {
            using (var stream = File.OpenRead(path))
                return (List<DataManager.MissionData>)new BinaryFormatter().Deserialize(stream);
        }

        static readonly XmlSerializer Xml = new XmlSerializer(typeof(List<DataManager.MissionData>));

        static void SaveXml(List<DataManager.MissionData> list, string path)
        {
            using (var writer = new StreamWriter(path))
                Xml.Serialize(writer, list);
        }

        static List<DataManager.MissionData> LoadXml(string path)
        {
            using (var reader = new StreamReader(path))
                return (List<DataManager.MissionData>)Xml.Deserialize(reader);
        }

        static List<DataManager.MissionData> Catalogue(int missions, int levels)
        {
            var list = new List<DataManager.MissionData>();
            for (int m = 1; m <= missions; ++m)
            {
                var md = new DataManager.MissionData { ID = m, isLocked = m != 1 };
                for (int l = 1; l <= levels; ++l)
                    md.levelsData.Add(new DataManager.LevelData {
                        ID = l, isLocked = l > 3, starsNumber = (DataManager.LevelData.StarsNumber)(l % 4),
                        bestTries = l % 5 == 0 ? float.PositiveInfinity : l });
                list.Add(md);
            }
            return list;
        }

        // The serializer calls alone, on memory streams holding the same bytes a
        // file would: the process start, the JIT and the disk are not the
        // format's cost, and the caller times its own codec the same way.
        static byte[] BinaryBytes(List<DataManager.MissionData> list)
        {
            var stream = new MemoryStream();
            new BinaryFormatter().Serialize(stream, list);
            return stream.ToArray();
        }

        static byte[] XmlBytes(List<DataManager.MissionData> list)
        {
            var stream = new MemoryStream();
            using (var writer = new StreamWriter(stream))
                Xml.Serialize(writer, list);
            return stream.ToArray();
        }

        static object BinaryFrom(byte[] bytes)
        {
            return new BinaryFormatter().Deserialize(new MemoryStream(bytes, false));
        }

        static object XmlFrom(byte[] bytes)
        {
            using (var reader = new StreamReader(new MemoryStream(bytes, false)))
                return Xml.Deserialize(reader);
        }

        static double Time(int rounds, Func<object> action)
        {
            object kept = null;
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < rounds; ++i) kept = action();
            double ms = watch.Elapsed.TotalMilliseconds / rounds;
            GC.KeepAlive(kept);
            return ms;
        }

        static int Bench(int missions, int levels)
        {
            var list = Catalogue(missions, levels);
            byte[] bin = BinaryBytes(list), xml = XmlBytes(list);
            var rows = new Dictionary<string, Func<object>> {
                { "binary-save", () => BinaryBytes(list) },
                { "binary-load", () => BinaryFrom(bin) },
                { "xml-save", () => XmlBytes(list) },
                { "xml-load", () => XmlFrom(xml) },
            };
            foreach (var row in rows.Values) row(); // JIT and serializer caches
            Console.Out.WriteLine("ready");
            Console.Out.Flush();
            string line;
            while ((line = Console.In.ReadLine()) != null)
            {
                var p = line.Split(' ');
                Func<object> action;
                if (p.Length != 2 || !rows.TryGetValue(p[0], out action)) return 2;
                Console.Out.WriteLine(Time(int.Parse(p[1], CultureInfo.InvariantCulture), action).ToString("R", CultureInfo.InvariantCulture));
                Console.Out.Flush();
            }
            return 0;
        }

        public static int Main(string[] args)
        {
            try
            {
                if (args.Length == 4 && args[0] == "write")
                {
                    var list = Parse(args[2]);
                    if (args[1] == "bin") SaveBinary(list, args[3]); else SaveXml(list, args[3]);
                    return 0;
                }
                if (args.Length == 4 && args[0] == "read")
                {
                    var list = args[1] == "bin" ? LoadBinary(args[2]) : LoadXml(args[2]);
                    File.WriteAllText(args[3], Dump(list));
                    return 0;
                }
                if (args.Length == 3 && args[0] == "decode")
                {
                    var sb = new StringBuilder();
                    foreach (var line in File.ReadAllLines(args[1]))
                    {
                        try
                        {
                            var text = Encoding.UTF8.GetString(Convert.FromBase64String(line));
                            foreach (var b in Encoding.UTF8.GetBytes(text)) sb.Append(b.ToString("X2"));
                        }
                        catch (FormatException) { sb.Append('!'); }
                        sb.Append('\n');
                    }
                    File.WriteAllText(args[2], sb.ToString());
                    return 0;
                }
                if (args.Length == 3 && args[0] == "bench")
                    return Bench(int.Parse(args[1], CultureInfo.InvariantCulture), int.Parse(args[2], CultureInfo.InvariantCulture));
                Console.Error.WriteLine("usage: write|read bin|xml <in> <out> | decode <in> <out> | bench <missions> <levels>");
                return 2;
            }
            catch (Exception e)
            {
                Console.Error.WriteLine(e.ToString());
                return 1;
            }
        }
    }
}
